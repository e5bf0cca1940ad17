#pragma once
// What the document asks of the overspeed window: the windows give the
// flashing window; without windows (tests, the engine alone) the state is
// only kept.

#include <string>

namespace fathomel {

class OverspeedWindow {
 public:
  virtual ~OverspeedWindow() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  // "Speed Exceeded %.2f%s": the limit in the display speed unit and its label.
  virtual void SetText(const std::string& text) = 0;
};

class HeadlessOverspeedWindow : public OverspeedWindow {
 public:
  void Show() override { m_bVisible = true; }
  void Hide() override { m_bVisible = false; }
  bool IsVisible() const override { return m_bVisible; }
  void SetText(const std::string& text) override { m_strText = text; }
  const std::string& Text() const { return m_strText; }

 private:
  bool m_bVisible = false;
  std::string m_strText;
};

}  // namespace fathomel

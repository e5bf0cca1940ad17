#pragma once
// "Available Gauges": the modeless list of gauge scales. The operator adds,
// edits, deletes and picks the current scale; every pick is sent to the
// window at once (the variant's list-apply command), and closing sends the
// list-closed command before the dialog deletes itself.

#include <QDialog>
#include <functional>
#include <vector>

#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "gauges/framework/records/GaugeVariant.h"
#include "gauges/framework/records/OGauge.h"
#include "shared/widgets/DialogRunner.h"

namespace gauges {

class OGaugeList;

inline namespace widgets {

class OGaugeListDlg : public QDialog {
  Q_OBJECT

 public:
  enum Control : int { kList = 1001, kAddButton = 1000, kEditButton = 1002 };

  // Shown at once, without a parent; it deletes itself when closed.
  explicit OGaugeListDlg(const GaugeVariant& variant, QWidget* parent = nullptr);

  void SetGauges(const std::vector<OGauge>& gauges);
  // Appends a copy of each gauge.
  void GetGauges(std::vector<OGauge>& gauges) const;
  // The current gauge, selected in the list.
  void SetCurrent(int index);
  int Current() const { return current_; }
  // The style the properties dialog starts from.
  void SetStyle(const GAUGESTYLE_T& style) { style_ = style; }
  OGaugeList* List() const { return list_; }

  // Runs the properties dialog on a gauge; replaceable (tests answer without a nested loop).
  std::function<bool(OGauge&)> runProperties;
  // Runs the properties dialog (the window's runner, so tests answer it).
  korvane::DialogRunner runDialog = korvane::ModalRunner();

  void OnAdd();
  void OnEdit();
  void OnDelete();
  // "&Close": asks for a pick when needed; false keeps the dialog open.
  bool OnClose();
  // Closes as "&Close" does; the window hears the list-closed command and the dialog deletes itself.
  void CloseWindow();

 signals:
  void commandSent(int id, int lParam);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void MakeCurrent();
  void Relist();

  const GaugeVariant& variant_;
  OGaugeList* list_ = nullptr;
  std::vector<OGauge> gauges_;
  GAUGESTYLE_T style_;
  int current_ = -1;
  bool closing_ = false;
};

}  // namespace widgets
}  // namespace gauges

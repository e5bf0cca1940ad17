#include "KRReport/ui/OpenProgress.h"

namespace krreport {
namespace {
constexpr int kSteps = 1000;
constexpr int kMomentMs = 500;
}  // namespace

OpenProgress::OpenProgress(QWidget* owner)
    : m_dialog(QObject::tr("Opening..."), QString(), 0, kSteps, owner) {
  m_dialog.setWindowModality(Qt::WindowModal);
  m_dialog.setMinimumDuration(kMomentMs);
  m_dialog.setCancelButton(nullptr);
  m_dialog.setValue(0);
}

ReadProgress OpenProgress::Callback() {
  return [this](std::uint64_t done, std::uint64_t total) {
    if (total == 0) return;
    m_dialog.setValue(static_cast<int>(std::min<std::uint64_t>(done, total) * kSteps / total));
  };
}

}  // namespace krreport

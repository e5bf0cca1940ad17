// The Export Properties dialog, from the ticks and units chosen through OK to
// the exported file; and logo files recorded as pictures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <fstream>

#include "KRReport/data/DataKind.h"
#include "KRReport/export/ExportFile.h"
#include "KRReport/tests/export/ExportFixtures.h"
#include "KRReport/ui/CExportDlg.h"
#include "KRReport/ui/ImageMetafile.h"
#include "platform/files/WindowsPath.h"
#include "testsupport/Metafiles.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using namespace krreport::test;

template <class W>
W* Control(QWidget& dialog, int id) {
  W* widget = dialog.findChild<W*>(QString::number(id));
  EXPECT_NE(widget, nullptr) << id;
  return widget;
}

TEST(ExportDialog, TheKindsQuantitiesGetTheirUnitListsOnTheFirstUnit) {
  const std::pair<int, std::vector<int>> cases[] = {
      {kFlow, {1033, 1046, 1050, 1074, 1077, 1053}},
      {kAdv2, {1033, 1046, 1050, 1036, 1040, 1043, 1053, 1054}},
      {kAdv4, {1033, 1046, 1050, 1036, 1040, 1043, 1053, 1054, 1074, 1077}},
      {kAdvance, {1033, 1046, 1050, 1036, 1040, 1043, 1054}},
  };
  for (const auto& [kind, filled] : cases) {
    CExportDlg dialog;
    dialog.m_nDataKind = kind;
    dialog.OnInitDialog();
    for (int id : {1033, 1046, 1050, 1036, 1040, 1043, 1053, 1054, 1074, 1077}) {
      const bool expected = std::find(filled.begin(), filled.end(), id) != filled.end();
      auto* combo = Control<QComboBox>(dialog, id);
      EXPECT_EQ(combo->count() > 0, expected) << kind << " " << id;
      EXPECT_EQ(combo->currentIndex(), expected ? 0 : -1) << kind << " " << id;
    }
  }
  CExportDlg dialog;
  dialog.m_nDataKind = kAdv4;
  dialog.OnInitDialog();
  EXPECT_EQ(Control<QComboBox>(dialog, 1074)->count(), 16);
  EXPECT_EQ(Control<QComboBox>(dialog, 1077)->itemText(6), "barrel");
  EXPECT_EQ(dialog.windowTitle(), "Export Properties");
}

TEST(ExportDialog, ChoicesMadeInTheDialogReachTheExportedFile) {
  FakeSet set;
  const FileTime64 t0 = Utc(2024, 3, 5, 14, 3, 7);
  set.times = {t0, t0 + kSecond};
  set.values[{kDepth, 0}] = {100, 200};
  set.values[{kVoltage, 2}] = {0.5, 0.25};

  CExportDlg dialog;
  dialog.m_nDataKind = kAdvance;
  dialog.OnInitDialog();
  Control<QLineEdit>(dialog, 1030)->setText(QString::fromUtf8("Well 7 \xc2\xb0"));
  Control<QCheckBox>(dialog, 1035)->setChecked(true);
  Control<QComboBox>(dialog, 1036)->setCurrentIndex(1);  // ft
  Control<QCheckBox>(dialog, 1051)->setChecked(true);
  Control<QComboBox>(dialog, 1054)->setCurrentIndex(1);  // mV
  Control<QCheckBox>(dialog, 1073)->setChecked(true);    // no rate in this kind
  dialog.findChild<QDialogButtonBox*>()->findChild<QPushButton*>("1")->click();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);

  ASSERT_TRUE(SaveExport("C:\\run.txt", BuildPromptedExport(set, dialog.m_nDataKind, dialog.m_choices, {})));
  std::ifstream in(platform::nativePath("C:\\run.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "Well 7 \xb0\r\n"
            "DEPTH (ft)\tCCL (mV)\t\r\n"
            "328.08\t500.0000\t\r\n"
            "328.08\t500.0000\t\r\n"
            "656.17\t250.0000\t\r\n");
}

TEST(ExportDialog, OkWithoutAnEditKeepsEveryChoice) {
  CExportDlg dialog;
  dialog.m_nDataKind = kAdv4;
  dialog.m_choices.m_bTime = 1;
  dialog.m_choices.m_bVolume = 1;
  dialog.m_choices.m_strHeader = "Job 12";
  dialog.OnInitDialog();
  dialog.findChild<QDialogButtonBox*>()->findChild<QPushButton*>("1")->click();
  EXPECT_EQ(dialog.m_choices.m_bTime, 1);
  EXPECT_EQ(dialog.m_choices.m_bVolume, 1);
  EXPECT_EQ(dialog.m_choices.m_nVolumeUnit, 0);
  EXPECT_EQ(dialog.m_choices.m_strHeader, "Job 12");
}

std::string WriteLogo(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  static const auto dir = korvane::test::makeTempDir("logo");
  std::ofstream(dir / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return (dir / name).string();
}

// The picture drawn on white; the colour at a point.
QRgb PixelOf(const QPicture& picture, QPoint at) {
  QImage canvas(picture.boundingRect().size(), QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.drawPicture(0, 0, picture);
  painter.end();
  return canvas.pixel(at);
}

TEST(LogoMetafile, PictureFilesBecomePicturesAtTheirOwnSize) {
  QImage png(60, 40, QImage::Format_RGB32);
  png.fill(QColor(0, 160, 0));
  png.setDotsPerMeterX(3780 * 2);  // 192 dpi: half its pixels at 96 dpi
  png.setDotsPerMeterY(3780 * 2);
  const std::string pngPath = WriteLogo("logo.png", {});
  ASSERT_TRUE(png.save(QString::fromStdString(pngPath), "PNG"));

  const std::optional<QPicture> fromPng = LoadImageAsMetafile(pngPath);
  ASSERT_TRUE(fromPng);
  EXPECT_EQ(fromPng->boundingRect(), QRect(0, 0, 30, 20));
  EXPECT_EQ(PixelOf(*fromPng, {15, 10}), QColor(0, 160, 0).rgb());

  const std::optional<QPicture> fromEmf =
      LoadImageAsMetafile(WriteLogo("logo.emf", korvane::test::BlueRectangleMetafile()));
  ASSERT_TRUE(fromEmf);
  EXPECT_EQ(fromEmf->boundingRect(), QRect(0, 0, 100, 50));
  EXPECT_EQ(qBlue(PixelOf(*fromEmf, {50, 25})), 255);
  EXPECT_LT(qRed(PixelOf(*fromEmf, {50, 25})), 40);

  EXPECT_FALSE(LoadImageAsMetafile(WriteLogo("broken.png", {1, 2, 3})));
  EXPECT_FALSE(LoadImageAsMetafile("C:\\no such logo.png"));
}

}  // namespace
}  // namespace krreport

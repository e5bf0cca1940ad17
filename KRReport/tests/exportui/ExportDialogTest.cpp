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

// Drives the export dialog without showing it and checks how logo files load as pictures. The
// dialog tests set the data kind, call OnInitDialog, change controls found by number and click OK,
// after which m_choices holds the result for BuildPromptedExport. The logo tests write image
// files, load them with LoadImageAsMetafile and compare size and colour. Control looks up a widget
// by its decimal id as object name and by its type W. It returns null after recording a failure,
// and callers use the pointer at once, so the id must exist.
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
    // The kind has to be set before OnInitDialog, which fills the unit lists according to it.
    dialog.m_nDataKind = kind;
    dialog.OnInitDialog();
    // All ten lists are checked for each kind, so a list filled by mistake is found as well. An
    // empty QComboBox reports -1 as its current index.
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
  // For this kind the CCL column reads voltage channel 2; 0.5 V comes out as 500.0000 mV.
  set.values[{kVoltage, 2}] = {0.5, 0.25};

  CExportDlg dialog;
  dialog.m_nDataKind = kAdvance;
  dialog.OnInitDialog();
  // The degree sign is entered as two UTF-8 bytes and must reach the file as the single byte b0.
  Control<QLineEdit>(dialog, 1030)->setText(QString::fromUtf8("Well 7 \xc2\xb0"));
  Control<QCheckBox>(dialog, 1035)->setChecked(true);
  Control<QComboBox>(dialog, 1036)->setCurrentIndex(1);  // ft
  Control<QCheckBox>(dialog, 1051)->setChecked(true);
  Control<QComboBox>(dialog, 1054)->setCurrentIndex(1);  // mV
  // The tick is set although the kind has no rate, and the exported file must still show no rate
  // column.
  Control<QCheckBox>(dialog, 1073)->setChecked(true);    // no rate in this kind
  // The OK button is found by its object name "1". The click runs the dialog's handlers before it
  // returns, so the result can be checked on the next line.
  dialog.findChild<QDialogButtonBox*>()->findChild<QPushButton*>("1")->click();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);

  ASSERT_TRUE(SaveExport("C:\\run.txt", BuildPromptedExport(set, dialog.m_nDataKind, dialog.m_choices, {})));
  std::ifstream in(platform::nativePath("C:\\run.txt"), std::ios::binary);
  // Two samples one second apart give three rows: second 0, second 1 (still the first sample, 100
  // m = 328.08 ft) and the closing row with 200 m = 656.17 ft.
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
  // These choices are set before OnInitDialog, so they survive OK only if the dialog loads them
  // into its controls and reads them back unchanged.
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
  // The folder is made once per process and shared by all calls, so a repeated name overwrites the
  // earlier file. The stream is a temporary that closes at the end of its statement, so the file
  // is complete when the path is returned.
  static const auto dir = korvane::test::makeTempDir("logo");
  std::ofstream(dir / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return (dir / name).string();
}

// The picture drawn on white; the colour at a point.
QRgb PixelOf(const QPicture& picture, QPoint at) {
  // The canvas takes its size from the bounding rectangle but is drawn from (0, 0), so the picture
  // should start at the origin and the point must lie inside that size. A new QImage has undefined
  // pixels, hence the white fill.
  QImage canvas(picture.boundingRect().size(), QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.drawPicture(0, 0, picture);
  painter.end();
  return canvas.pixel(at);
}

// The tolerance of 24 per channel leaves room for JPEG loss. For a green of 160 it accepts 136 to
// 184, and plain white fails on red and blue.
bool Near(QRgb a, QColor b) {
  return std::abs(qRed(a) - b.red()) <= 24 && std::abs(qGreen(a) - b.green()) <= 24 &&
         std::abs(qBlue(a) - b.blue()) <= 24;
}

TEST(LogoMetafile, PictureFilesBecomePicturesAtTheirOwnSize) {
  const QColor green(0, 160, 0);
  const struct {
    const char* format;
    // 3780 dots per metre is about 96 dpi, where a pixel of the file stays one unit of the frame.
    // Twice that halves the size: 60 x 40 becomes 30 x 20.
    int dotsPerMeter;
    QRect frame;  // in pixels at 96 dpi
  } cases[] = {
      {"png", 3780 * 2, {0, 0, 30, 20}},  // 192 dpi: half its pixels
      {"jpg", 3780, {0, 0, 60, 40}},
      {"bmp", 3780, {0, 0, 60, 40}},
      {"tiff", 3780, {0, 0, 60, 40}},
  };
  for (const auto& c : cases) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(green);
    image.setDotsPerMeterX(c.dotsPerMeter);
    image.setDotsPerMeterY(c.dotsPerMeter);
    // The empty file only provides a path in the temporary folder; image.save then replaces its
    // content.
    const std::string path = WriteLogo(std::string("logo.") + c.format, {});
    ASSERT_TRUE(image.save(QString::fromStdString(path), c.format)) << c.format;
    const std::optional<QPicture> picture = LoadImageAsMetafile(path);
    ASSERT_TRUE(picture) << c.format;
    EXPECT_EQ(picture->boundingRect(), c.frame) << c.format;
    EXPECT_TRUE(Near(PixelOf(*picture, c.frame.center()), green)) << c.format;
  }
  // Qt reads GIF but does not write it: one green pixel, spelled out.
  const std::vector<std::uint8_t> gif{'G',  'I', 'F',  '8',  '9', 'a', 1, 0, 1, 0,
                                      0x80, 0,   0,                                 // screen, 2 colours
                                      0,    160, 0,    255,  255, 255,              // palette
                                      ',',  0,   0,    0,    0,   1,   0, 1, 0, 0,  // image 1 x 1
                                      2,    2,   0x44, 0x01, 0,   ';'};             // clear, 0, end
  const std::optional<QPicture> fromGif = LoadImageAsMetafile(WriteLogo("logo.gif", gif));
  ASSERT_TRUE(fromGif);
  EXPECT_EQ(fromGif->boundingRect(), QRect(0, 0, 1, 1));
  EXPECT_TRUE(Near(PixelOf(*fromGif, {0, 0}), green));

  const std::optional<QPicture> fromEmf =
      LoadImageAsMetafile(WriteLogo("logo.emf", korvane::test::BlueRectangleMetafile()));
  ASSERT_TRUE(fromEmf);
  EXPECT_EQ(fromEmf->boundingRect(), QRect(0, 0, 100, 50));
  EXPECT_EQ(qBlue(PixelOf(*fromEmf, {50, 25})), 255);
  // White also has a blue of 255, so the low red value is what proves that the rectangle was
  // drawn.
  EXPECT_LT(qRed(PixelOf(*fromEmf, {50, 25})), 40);

  // Unreadable content and a missing file both give an empty optional.
  EXPECT_FALSE(LoadImageAsMetafile(WriteLogo("broken.png", {1, 2, 3})));
  EXPECT_FALSE(LoadImageAsMetafile("C:\\no such logo.png"));
}

}  // namespace
}  // namespace krreport

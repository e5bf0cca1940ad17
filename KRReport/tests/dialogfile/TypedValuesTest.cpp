// What the operator types into a dialog of the graph window goes through OK
// into the saved graph file and onto the printed page; the defaults' dialogs
// into the settings file written at exit.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/tests/dialogfile/DialogFileSupport.h"
#include "testsupport/ByteBuilder.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;
using test::Bytes;
using test::Control;
using test::readBytes;
using test::TypeInto;

// A text as the graph file stores it: UTF-16LE units, no marker.
Bytes StoredText(std::u16string_view text) {
  ByteBuilder bytes;
  // No length or terminator is added, so the text can be found inside whatever surrounds it in the
  // file.
  for (const char16_t c : text) bytes.u16(c);
  return bytes.bytes;
}

// The double's bytes as they lie in memory. A search for them succeeds only when the file holds
// the exact value, not one rounded through a shortened text.
Bytes StoredDouble(double value) {
  Bytes bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// One row of the table: how to bring up a dialog, what to type into it, and what must then be
// found in the file and on the page.
struct TypedValue {
  const char* name;
  std::function<void(test::DialogFileFixture&)> open;
  // Runs while the dialog is shown, before OK is pressed.
  std::function<void(QDialog&)> type;
  Bytes inFile;
  QString printed;  // empty: the value is not printed
};

// W selects the TypeInto overload: a line edit takes plain keys, a plain text box also turns a
// line break into the Enter key.
template <class W>
void Type(QDialog& dialog, const char* id, const QString& text) {
  TypeInto(Control<W>(dialog, id), text);
}

// These texts go beyond ASCII, so a wrong conversion between field, file and page shows up. The
// title and the event text also hold a line break.
const QString kCompany = QString::fromStdU16String(u"Soci\u00E9t\u00E9 \u00B5\u00B0 \u2013 Nord");
const QString kTitle = QString::fromStdU16String(u"Essai 20 \u00B0C\nPuits \u00B5");
const QString kCalibrated = QString::fromStdU16String(u"20 d\u00E9c. 2026 \u00B0");
const QString kEvent = QString::fromStdU16String(u"Pompe \u00B0C\nArr\u00EAt");

// A break typed as Enter is stored as CR LF, which is why the title and event rows expect "\r\n".
// Only the title's first line is sought on the page. The limit must reach the file as the full
// 4321.0987654321, while the page is searched for "4321" only.
const TypedValue kTypedValues[] = {
    {"Graph Comments: the company", [](auto& t) { t.view->Run(cmd::kTitleComments); },
     [](QDialog& d) { Type<QLineEdit>(d, "1086", kCompany); }, StoredText(kCompany.toStdU16String()),
     kCompany},
    {"Graph Title & Comments: the title", [](auto& t) { t.view->Run(cmd::kTemplateComments); },
     [](QDialog& d) { Type<QPlainTextEdit>(d, "1029", kTitle); },
     StoredText(u"Essai 20 \u00B0C\r\nPuits \u00B5"), QString::fromStdU16String(u"Essai 20 \u00B0C")},
    {"Pressure Transducer: calibrated on", [](auto& t) { t.view->Run(cmd::kCalibrationInfo); },
     [](QDialog& d) { Type<QLineEdit>(d, "1067", kCalibrated); }, StoredText(kCalibrated.toStdU16String()),
     kCalibrated},
    {"Event: its text",
     [](auto& t) { t.app().RunEventDialog(*t.doc, 0, t.doc->m_events.GetAt(0)->m_timeStart); },
     [](QDialog& d) { Type<QPlainTextEdit>(d, "1028", kEvent); }, StoredText(u"Pompe \u00B0C\r\nArr\u00EAt"),
     QString()},
    {"Vertical Scale(s): the upper limit", [](auto& t) { t.ClickArea(0); },
     [](QDialog& d) { Type<QLineEdit>(d, "1264", QStringLiteral("4321.0987654321")); },
     StoredDouble(4321.0987654321), QStringLiteral("4321")},
};

// A graph of one event and a job summary of one entry.
void FillPlain(CKRReportDoc& doc, CGraph& graph) {
  // One type code for each slot; the loop indexes this array up to kSlotCount, so a further slot
  // needs a further code.
  const std::uint32_t codes[] = {4, 1, 5, 3};
  for (int s = 0; s < CGraph::kSlotCount; ++s) {
    graph.m_axis[static_cast<std::size_t>(s)].AxisType = codes[s];
    graph.m_axis[static_cast<std::size_t>(s)].LowerLimit = 0;
    graph.m_axis[static_cast<std::size_t>(s)].UpperLimit = 3000;
  }
  graph.m_aryDetails = {u"Korvane", u"Lease 12-B", u"2026-12-17", u"2026-12-01"};
  doc.m_jobSummary.Add(u"Date:", u"2026-12-17");
  // Ticks are 100 ns, so 1,200,000,000 of them put the event 120 seconds into the ten-minute
  // recording. The event row of the table opens this entry as index 0.
  doc.m_events.InsertSorted(static_cast<std::int64_t>(test::kRecordingStart + 1'200'000'000ULL), 0, u"",
                            u"Start");
}

// The printed page's text, through a PDF and pdftotext; nullopt without the tool.
std::optional<QString> PrintedText(CKRReportView& view) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) return std::nullopt;
  const std::filesystem::path pdf = korvane::test::makeTempDir("dialogfilepdf") / "Page.pdf";
  EXPECT_TRUE(view.SavePdf(QString::fromStdString(pdf.string())));
  QProcess run;
  // The final "-" sends the text to standard output, and the encoding asked for has to match the
  // fromUtf8 below.
  run.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QString::fromStdString(pdf.string()),
                   QStringLiteral("-")});
  EXPECT_TRUE(run.waitForFinished(30000));
  return QString::fromUtf8(run.readAllStandardOutput());
}

using TypedValuesTest = test::DialogFileFixture;

// Each row gets a fresh program and a fresh graph file, so a value typed for one row cannot
// satisfy the check of another.
TEST_F(TypedValuesTest, ATypedValueReachesTheSavedGraphFileAndThePrintedPage) {
  bool printChecked = false;
  for (const TypedValue& row : kTypedValues) {
    Start();
    OpenGraphFile(FillPlain);
    // Set before the dialog opens: the runner calls this from inside open, and without it the
    // dialog would be cancelled.
    answer = [&row](QDialog& dialog) {
      row.type(dialog);
      return test::PressOk(dialog);
    };
    row.open(*this);
    // Asked before Saved(), since storing the document may change its modified state.
    EXPECT_TRUE(doc->IsModified()) << row.name;
    EXPECT_TRUE(test::Holds(Saved(), row.inFile)) << row.name;
    if (!row.printed.isEmpty()) {
      Repaint();
      if (const auto printed = PrintedText(*view)) {
        printChecked = true;
        EXPECT_TRUE(printed->contains(row.printed)) << row.name << "\n" << printed->toStdString();
      }
    }
    // Ends this row's program before the next Start; the Stop in TearDown then finds nothing left
    // to end.
    Stop();
  }
  // The file checks have already run for every row by now; the skip only reports that the page was
  // not read.
  if (!printChecked) GTEST_SKIP() << "no pdftotext to read the printed page";
}

// A limit typed as no finite number reads as 0: neither the graph nor its
// saved file holds an infinity or an undefined number.
TEST_F(TypedValuesTest, ALimitThatIsNoFiniteNumberReachesNeitherTheGraphNorItsFile) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The search compares bytes, so each sign needs its own pattern: infinity and NaN differ from
  // their negatives in the sign bit.
  const Bytes nonFinite[] = {StoredDouble(inf), StoredDouble(-inf), StoredDouble(nan), StoredDouble(-nan)};
  // 1e999 is beyond the range of a double, whose largest value is about 1.8e308, so it would
  // convert to infinity.
  for (const char* typed : {"nan", "1e999", "-1e999"}) {
    Start();
    OpenGraphFile(FillPlain);
    answer = [typed](QDialog& dialog) {
      // The upper limit first, then the lower one, so both ends of the range receive the bad text.
      Type<QLineEdit>(dialog, "1264", QString::fromLatin1(typed));
      Type<QLineEdit>(dialog, "1263", QString::fromLatin1(typed));
      return test::PressOk(dialog);
    };
    ClickArea(0);
    EXPECT_TRUE(doc->IsModified()) << typed;
    // All slots are checked, not just the clicked one, because an edit may also reach the other
    // trace on that side.
    for (const GRAPHAXIS_T& axis : Graph().m_axis)
      EXPECT_TRUE(std::isfinite(axis.UpperLimit) && std::isfinite(axis.LowerLimit)) << typed;
    const Bytes saved = Saved();
    for (const Bytes& bad : nonFinite) EXPECT_FALSE(test::Holds(saved, bad)) << typed;
    Stop();
  }
}

// Calibration Information also keeps the texts as the program's last ones:
// they reach the settings file at exit, as does a typed logo scale.
TEST_F(TypedValuesTest, TheLastTransducerTextsAndATypedLogoScaleReachTheSettingsFile) {
  Start();
  OpenGraphFile(FillPlain);
  answer = [](QDialog& dialog) {
    // The two leading spaces are typed on purpose: the text expected in the settings file below
    // starts at "Capteur".
    Type<QLineEdit>(dialog, "1066", QString::fromStdU16String(u"  Capteur \u00B5 \u2013 7"));
    Type<QLineEdit>(dialog, "1067", kCalibrated);
    return test::PressOk(dialog);
  };
  view->Run(cmd::kCalibrationInfo);
  // The runner looks up answer each time a dialog opens, so replacing it here serves the next
  // command.
  answer = [](QDialog& dialog) {
    Type<QLineEdit>(dialog, "1061", QStringLiteral("2.5"));
    return test::PressOk(dialog);
  };
  app().Run(cmd::kLogoScale);
  // The settings file is written by ExitInstance, so it can be read only after this.
  Stop();
  const Bytes settings = readBytes(ReportSettingsFile::ReportPath());
  // The three texts are sought as one run, which also checks their order and that nothing lies
  // between them. The typed 2.5 is stored with six decimals.
  EXPECT_TRUE(test::Holds(settings, ByteBuilder()
                                        .wide("2.500000")
                                        .wide(u"Capteur \u00B5 \u2013 7")
                                        .wide(kCalibrated.toStdU16String())
                                        .bytes));
}

}  // namespace
}  // namespace krreport

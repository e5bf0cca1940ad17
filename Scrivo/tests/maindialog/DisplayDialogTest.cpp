// The main dialog's live displays offscreen: rows, captions and value labels
// of every data type in both orientations, the monitor's list and graph
// panes, hover selection, the feed from another thread, the Graph menu's
// dialogs and the pane's painting.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "Scrivo/channels/ChannelKind.h"
#include "Scrivo/display/ValueDisplay.h"
#include "Scrivo/tests/maindialog/DialogFixture.h"
#include "Scrivo/ui/CGraph.h"
#include "Scrivo/ui/CRawDataCtrl.h"
#include "Scrivo/ui/GraphDialogs.h"
#include "platform/files/WindowsPath.h"

namespace scrivo::test {
namespace {

// Builds the main dialog from a settings file written beforehand, drives it through its buttons,
// its menu commands and direct calls, and reads the outcome from the widgets and the graphs'
// traces. Widgets are found by object name, which is their control id in decimal. The settings
// must be on disk before the dialog is constructed, so the dialog tests go through
// DisplayFixture::Start. The painting tests at the end need no dialog: they draw into a QImage and
// judge its pixels.
template <class W = QWidget>
W* Control(const QWidget& dialog, int id) {
  W* widget = dialog.findChild<W*>(QString::number(id));
  EXPECT_NE(widget, nullptr) << id;
  return widget;
}

// Asks isHidden rather than isVisible: a child that was not hidden itself counts as shown even
// while its window is not on the screen. A null widget counts as not shown.
bool Shown(const QWidget* w) { return w != nullptr && !w->isHidden(); }

// The settings file is how a test picks data type, orientation and time frame. A dialog held by
// the test body is gone before TearDown runs, so whatever it saved is removed with the file.
struct DisplayFixture : DialogFixture {
  // The next test starts from the default settings again.
  void TearDown() override { std::filesystem::remove(platform::nativePath(kSettingsFilePath)); }
  static void Store(int dataType, int orientation, std::uint32_t timeFrame = 60) {
    SettingsFile settings;
    settings.dataType = static_cast<std::uint32_t>(dataType);
    settings.window.layoutOrientation = static_cast<std::uint32_t>(orientation);
    settings.window.graphTimeFrame = timeFrame;
    // ASSERT needs a function returning void and leaves just Store: after a failed save Start
    // still builds the dialog, and the test is marked failed.
    ASSERT_TRUE(SaveSettings(kSettingsFilePath, settings, true));
  }
  std::unique_ptr<CScrivo3Dlg> Start(int dataType, int orientation, std::uint32_t timeFrame = 60) {
    Store(dataType, orientation, timeFrame);
    auto dialog = std::make_unique<CScrivo3Dlg>(Services());
    dialog->OnInitDialog();
    return dialog;
  }
};

// Goes through the whole list, so the last matching entry wins, and null means that no entry sits
// in the row. The pointer leads into the dialog's own list and is good while that dialog and list
// live unchanged.
const DATASETTINGS_T* EntryAtRow(const CScrivo3Dlg& dialog, int row, bool withGauge) {
  const DATASETTINGS_T* found = nullptr;
  for (const DATASETTINGS_T& e : const_cast<CScrivo3Dlg&>(dialog).Core().Channels().m_aryDataSettings) {
    if (e.nSlot == row && (!withGauge || e.bHasGauge != 0)) found = &e;
  }
  return found;
}

TEST_F(DisplayFixture, EveryDataTypeAndOrientationShowsItsRowsCaptionsValuesAndButtons) {
  for (int dataType = 0; dataType <= 10; ++dataType) {
    for (int orientation = 0; orientation < 2; ++orientation) {
      SCOPED_TRACE(testing::Message() << "data type " << dataType << " orientation " << orientation);
      auto dialog = Start(dataType, orientation);
      const QRect client = dialog->centralWidget()->rect();
      const int rows = RowsPerDataType(dataType);
      // Collects the rectangles of the labels checked so far; each new label is tested against
      // them before it joins, so every pair is compared once.
      std::vector<QRect> taken;
      for (int row = 0; row < kValuePositions; ++row) {
        auto* caption = Control<QLabel>(*dialog, CScrivo3Dlg::kCaptionIds[row]);
        auto* value = Control<QLabel>(*dialog, CScrivo3Dlg::kValueIds[row]);
        auto* gauge = Control<QPushButton>(*dialog, 1065 + row);
        EXPECT_EQ(Shown(caption), row < rows) << row;
        EXPECT_EQ(Shown(value), row < rows) << row;
        // A button belongs to a row just where an entry placed there has bHasGauge set; unused
        // rows are checked too, as the skip comes after this line.
        EXPECT_EQ(Shown(gauge), EntryAtRow(*dialog, row, true) != nullptr) << row;
        if (row >= rows) continue;
        // A caption names the channel with its unit; the value is large, white on black.
        EXPECT_TRUE(caption->text().contains('(') && caption->text().endsWith(')'))
            << caption->text().toStdString();
        EXPECT_EQ(value->font().pixelSize(), 24);
        EXPECT_TRUE(value->styleSheet().contains("background: rgb(0, 0, 0)"));
        EXPECT_TRUE(value->text().contains('.')) << row;
        for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(value)}) {
          EXPECT_TRUE(client.contains(w->geometry())) << row;
          for (const QRect& other : taken) EXPECT_FALSE(other.intersects(w->geometry())) << row;
          taken.push_back(w->geometry());
        }
      }
      for (int id : {1004, 1075, 1077, 1078}) {
        EXPECT_TRUE(Shown(Control(*dialog, id))) << id;
        EXPECT_TRUE(client.contains(Control(*dialog, id)->geometry())) << id;
      }
      EXPECT_FALSE(Shown(Control(*dialog, 1084)));
      EXPECT_FALSE(Shown(Control(*dialog, 1074)));
      EXPECT_EQ(dialog->RawList().Mode(), orientation);
      EXPECT_EQ(dialog->RawList().rowCount(), orientation == 0 ? 15 : 4);
      // Rows run down in the vertical layout, across in the horizontal one.
      const QRect first = Control(*dialog, CScrivo3Dlg::kValueIds[0])->geometry();
      const QRect second = Control(*dialog, CScrivo3Dlg::kValueIds[1])->geometry();
      // bottom() and right() of a QRect are its last pixel inside, so a strictly greater start
      // means that the two labels share no pixel.
      EXPECT_EQ(orientation == 0 ? second.top() > first.bottom() : second.left() > first.right(), true);
    }
  }
}

TEST_F(DisplayFixture, MonitorAndModeButtonsSwitchBetweenTheRawListAndTheGraph) {
  box->loadScript("analog 0x800 0 0 0\ncounter 3 0 0 0\nwait 20\nloop\n");
  auto dialog = Start(0, 0);
  const int closedWidth = dialog->width();
  Control<QPushButton>(*dialog, 1078)->click();
  EXPECT_TRUE(Shown(Control(*dialog, 1074)));
  EXPECT_TRUE(Shown(Control(*dialog, 1084)));
  EXPECT_EQ(Control<QPushButton>(*dialog, 1078)->text(), "Hide <<<");
  // The button names what its next click does: Graph while the list is shown, Raw Data while the
  // graph is.
  EXPECT_EQ(Control<QPushButton>(*dialog, 1084)->text(), "Graph");
  EXPECT_GT(dialog->width(), closedWidth);
  // The sample comes from the simulated box with some delay, so the cell is polled; the null test
  // covers a cell with no item yet. The scripted count 0x800, 2048, reads 2.500.
  ASSERT_TRUE(Until([&] {
    QTableWidgetItem* cell = dialog->RawList().item(1, 1);
    return cell != nullptr && cell->text() == "2.500";
  }));
  // The list fits its box: every row, whole captions, no scroll bars.
  CRawDataCtrl& list = dialog->RawList();
  EXPECT_FALSE(list.verticalScrollBar()->isVisible());
  EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
  EXPECT_GE(list.columnWidth(0), list.fontMetrics().horizontalAdvance("Accumulator"));
  Control<QPushButton>(*dialog, 1084)->click();
  EXPECT_FALSE(Shown(Control(*dialog, 1074)));
  EXPECT_TRUE(Shown(Control(*dialog, 1081)));
  EXPECT_EQ(Control<QPushButton>(*dialog, 1084)->text(), "Raw Data");
  for (int id : {1082, 1083, 1091, 1094}) EXPECT_FALSE(Shown(Control(*dialog, id)));
  // Closing the monitor while the graph is shown must also end graph mode and give the old width
  // back.
  Control<QPushButton>(*dialog, 1078)->click();
  EXPECT_FALSE(dialog->GraphMode());
  for (int id : {1074, 1081, 1084}) EXPECT_FALSE(Shown(Control(*dialog, id)));
  EXPECT_EQ(dialog->width(), closedWidth);
}

TEST_F(DisplayFixture, DataType5ShowsFourPanesWithAxisLabelsInGraphMode) {
  auto dialog = Start(5, 1);
  dialog->Command(32804)->trigger();  // Show Graph opens the monitor first
  ASSERT_TRUE(dialog->GraphMode());
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(Shown(Control(*dialog, CScrivo3Dlg::GraphPaneTable[k].pane)));
    EXPECT_TRUE(Shown(Control(*dialog, CScrivo3Dlg::GraphPaneTable[k].topAxis)));
    EXPECT_EQ(dialog->Graph(k).Read([](const live::GraphTraces& t) { return t.m_nSelectedTrace; }), 0);
  }
  EXPECT_FALSE(Shown(Control(*dialog, 1094)));
  dialog->OnTimer();
  // The pane's caption names its channel, though only data type 10's horizontal graph shows it.
  EXPECT_TRUE(Control<QLabel>(*dialog, 1101)->text().startsWith("Pressure"));
  EXPECT_FALSE(Shown(Control(*dialog, 1101)));
  EXPECT_FALSE(Control<QLabel>(*dialog, 1085)->text().isEmpty());
}

TEST_F(DisplayFixture, HoveringAGraphedRowSelectsItsTraceAndLabelsPaneOnesAxis) {
  auto dialog = Start(0, 0);
  dialog->Command(32804)->trigger();
  const DATASETTINGS_T* tension = nullptr;
  for (const DATASETTINGS_T& e : dialog->Core().Channels().m_aryDataSettings) {
    if (e.nKind == kKindTension) tension = &e;
  }
  ASSERT_NE(tension, nullptr);
  // A negative nTrace could not be told from the -1 of no selection, so the row has to be a
  // graphed one.
  ASSERT_GE(tension->nTrace, 0);
  // A point just inside the row's top left corner: for left 10 the 4 pixel square spans 10 to 13
  // and its centre is 11.
  const QPoint inRow = QRect(dialog->Layout().RowRect[static_cast<std::size_t>(tension->nSlot)].left,
                             dialog->Layout().RowRect[static_cast<std::size_t>(tension->nSlot)].top, 4, 4)
                           .center();
  dialog->OnMouseMove(inRow);
  EXPECT_EQ(dialog->Graph(0).Read([](const live::GraphTraces& t) { return t.m_nSelectedTrace; }),
            tension->nTrace);
  EXPECT_TRUE(Shown(Control(*dialog, 1085)));
  dialog->OnTimer();
  EXPECT_FALSE(Control<QLabel>(*dialog, 1086)->text().isEmpty());
  dialog->OnMouseMove(QPoint(1, 1));
  EXPECT_EQ(dialog->Graph(0).Read([](const live::GraphTraces& t) { return t.m_nSelectedTrace; }), -1);
  EXPECT_FALSE(Shown(Control(*dialog, 1085)));
}

TEST_F(DisplayFixture, TheRawThreadsFeedFillsThePaneAndItsRepaintComesOnTheWindowThread) {
  auto dialog = Start(0, 0);
  std::vector<DATASETTINGS_T> pass = dialog->Core().Channels().m_aryDataSettings;
  std::thread raw([&] {
    // Forty passes one second apart: each entry gets 10 * s, and the time entry moves by
    // 10,000,000 ticks of 100 ns, so pass 39 is stamped 39 s after pass 0.
    for (int s = 0; s < 40; ++s) {
      for (DATASETTINGS_T& e : pass) {
        e.dValue = 10.0 * s;
        if (e.nKind == kKindTime)
          e.ftTime = 134100000000000000ull + static_cast<std::uint64_t>(s) * 10'000'000;
      }
      dialog->FeedGraph(pass);
    }
  });
  raw.join();
  const auto heads = dialog->Graph(0).Read([](const live::GraphTraces& t) { return t.Headers().size(); });
  EXPECT_EQ(heads, 40u);  // 39 s span in a 60 s frame
  dialog->Command(32804)->trigger();
  EXPECT_TRUE(Until([&] { return dialog->Graph(0).isVisible(); }));
}

// Counts the paint events of the widgets it watches, each on its own.
struct PaintCounter : QObject {
  // An entry appears with a widget's first paint, so the map's size is the number of widgets
  // painted and the values say how often.
  std::map<QObject*, int> paints;
  void Watch(QWidget* widget) { widget->installEventFilter(this); }
  int Total() const {
    int n = 0;
    for (const auto& [widget, count] : paints) n += count;
    return n;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints[watched];
    return false;
  }
};

// A display tick that shows what is shown already repaints nothing; a new
// value repaints its own label only.
TEST_F(DisplayFixture, AnUnchangedDisplayIsNotRepainted) {
  auto dialog = Start(0, 0);
  dialog->findChild<QTimer*>("mainTimer")->stop();  // only the records below are shown
  dialog->OnMonitor();                              // the raw-data list shows
  // Qt sends paint events to visible widgets alone, so here the window really has to be shown.
  dialog->show();
  korvane::SampleRecord record(0);
  record.SetStamp(134100000000000000ull);
  record.SetF64(12, 12.5);
  korvane::RawAcquisitionRecord raw;
  raw.total[0] = 7;
  // Shows the same two records again with whatever was changed in them; processEvents delivers the
  // pending paints before it returns, so they fall to this step and not to a later one.
  auto show = [&] {
    dialog->DisplayRecord(record);
    dialog->RawList().UpdateValues(raw);
    QApplication::processEvents();
  };
  // The first pass fills the labels and paints the new window before the counter is watching.
  show();
  PaintCounter counter;
  for (QLabel* label : dialog->findChildren<QLabel*>()) counter.Watch(label);
  counter.Watch(dialog->RawList().viewport());
  show();
  EXPECT_EQ(counter.Total(), 0);
  record.SetF64(12, 13.5);
  show();
  EXPECT_EQ(counter.paints.size(), 1u);
  dialog->hide();
}

TEST_F(DisplayFixture, TheTimeFrameDialogAsksForAChoiceAndSetsEveryPane) {
  // A stored 45 s is not among the list's choices, so the dialog opens with nothing selected.
  auto dialog = Start(0, 0, 45);
  int round = 0;
  // Must exist before the command is triggered, as the trigger runs the modal dialog. The first
  // accept has no choice and is answered with the prompt; the dialog stays open and the second
  // round picks an hour.
  ModalAnswer answer([&](QDialog& frame) {
    auto& timeFrame = static_cast<CDlgTimeFrame&>(frame);
    if (round++ == 0) {
      EXPECT_EQ(timeFrame.List()->currentIndex(), -1);
    } else {
      timeFrame.List()->setCurrentText("1 Hour");
    }
    timeFrame.accept();
  });
  dialog->Command(32796)->trigger();
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{CDlgTimeFrame::kSelectTimeFrame});
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(dialog->Graph(k).Read([](const live::GraphTraces& t) { return t.TimeFrame(); }), 3600);
  EXPECT_EQ(SavedSettings().window.graphTimeFrame, 3600u);
}

TEST_F(DisplayFixture, AStoredTimeFrameOfZeroIsClamped) {
  auto dialog = Start(0, 0, 0);
  EXPECT_EQ(dialog->TimeFrame(), 30);
  EXPECT_EQ(dialog->Graph(0).Read([](const live::GraphTraces& t) { return t.TimeFrame(); }), 30);
}

TEST_F(DisplayFixture, TheLayoutDialogTurnsTheWindowAndTheRawList) {
  auto dialog = Start(2, 0);
  ModalAnswer answer([](QDialog& layout) {
    static_cast<CLayoutDlg&>(layout).Choice(1)->setChecked(true);
    layout.accept();
  });
  dialog->Command(32797)->trigger();
  EXPECT_EQ(SavedSettings().window.layoutOrientation, 1u);
  EXPECT_EQ(dialog->RawList().Mode(), 1);
  EXPECT_EQ(dialog->RawList().columnCount(), 6);
  const QRect first = Control(*dialog, 1005)->geometry();
  EXPECT_GT(Control(*dialog, 1006)->geometry().left(), first.right());
}

// Pixels of the pane painted at `size`.
std::set<QRgb> Colours(const QImage& image, QRect area) {
  std::set<QRgb> colours;
  // Both ends are included, as QRect's last row and column lie inside it: QRect(1, 1, 198, 78)
  // covers x 1 to 198 and so leaves out the one pixel frame of a 200 wide image. Alpha is forced
  // to opaque so that the values compare equal with qRgb.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) colours.insert(image.pixel(x, y) | 0xFF000000u);
  return colours;
}

TEST(CGraphPaint, AnEmptyPanePaintsOnlyItsFrame) {
  live::CGraph pane;
  pane.Change([](live::GraphTraces& t) { t.SetExtent(166, 18); });
  const QImage image = pane.Render(QSize(200, 80));
  EXPECT_EQ(Colours(image, QRect(1, 1, 198, 78)), std::set<QRgb>{qRgb(255, 255, 255)});
  for (QPoint edge : {QPoint(0, 0), QPoint(199, 40), QPoint(100, 79), QPoint(0, 79)})
    EXPECT_EQ(image.pixel(edge) | 0xFF000000u, qRgb(0, 0, 0));
}

TEST(CGraphPaint, TracesAndDivisionsStretchToThePane) {
  live::CGraph pane;
  pane.Change([](live::GraphTraces& t) {
    t.SetExtent(100, 18);
    t.AddTrace(kKindPressure, platform::rgb(255, 0, 0));
    t.SetTimeFrame(30);
    // Samples 0 to 30 are 31 points over 30 s, exactly the time frame, so the trace runs across
    // the whole pane. Each sample sets its value, adds the header with its time and is then
    // committed.
    for (int s = 0; s <= 30; ++s) {
      t.SetCurrentValue(s, kKindPressure);
      t.AddHeader({20, 134100000000000000ull + static_cast<std::uint64_t>(s) * 10'000'000});
      t.CommitSample();
    }
  });
  const QImage image = pane.Render(QSize(400, 120));
  const std::set<QRgb> colours = Colours(image, QRect(1, 1, 398, 118));
  EXPECT_TRUE(colours.count(qRgb(255, 0, 0)));
  EXPECT_TRUE(colours.count(qRgb(190, 190, 190)));
  // The trace reaches the right part of the stretched pane (one span wide).
  EXPECT_TRUE(Colours(image, QRect(380, 1, 18, 118)).count(qRgb(255, 0, 0)));
}

// A trace of many points per pixel column (an hour in a small pane) draws
// exactly the pixels of a polyline through every point: random walks with
// flat stretches, jumps, a closing run that ends flat, and a single column.
TEST(CGraphPaint, CrowdedTracesDrawEveryPointsPixels) {
  std::mt19937 random(42);
  for (int pixels : {230, 57, 1}) {
    for (int shape = 0; shape < 4; ++shape) {
      // Shapes 0 and 1 are walks, 2 and 3 sawteeth; odd ones use pen width 1, even ones width 0,
      // and both must match the same kind of reference.
      const int lineWidth = shape % 2;
      std::vector<platform::GdiPoint> points;
      int y = 500;
      for (int x = 0; x < 3600; ++x) {
        const int step = static_cast<int>(random() % 7) - 3;
        if (shape >= 2) {
          // x 1 gives 140, x 7 gives 980 and x 8 falls back to 120, so y stays below the window's
          // 1000.
          y = (x * 7) % 50 * 20;  // a sawtooth, as a steady count wraps
        } else {
          // Every 500th point jumps anywhere from 0 to 999; otherwise the first 20 of each 97
          // points stay flat and the rest move by at most 3, held within the window's height.
          y = (x % 500 == 0) ? static_cast<int>(random() % 1000)
                             : std::clamp(y + (x % 97 < 20 ? 0 : step), 0, 999);
        }
        points.push_back({x, y});
      }
      for (int x = 3590; x < 3600; ++x) points[static_cast<std::size_t>(x)].y = 123;
      QImage drawn(pixels + 2, 120, QImage::Format_RGB32), reference = drawn;
      drawn.fill(Qt::white);
      reference.fill(Qt::white);
      platform::GdiMapping mapping;
      mapping.mode = platform::MapMode::Anisotropic;
      // 3600 points fall on the given number of columns: at 230 that is over 15 points a column,
      // and x 1800 lands at 115.
      mapping.windowExtent = QSize(3600, 1000);
      mapping.viewportExtent = QSize(pixels, 118);
      {
        platform::GdiPainter dc(drawn);
        dc.setMapping(mapping);
        dc.selectPen({platform::GdiPen::Style::Solid, lineWidth, platform::rgb(255, 0, 0)});
        dc.polyline(points);
      }
      {
        QPolygon every;
        platform::GdiPainter measure(reference);
        measure.setMapping(mapping);
        for (platform::GdiPoint p : points) {
          // The reference takes each point through the same mapping first and draws in device
          // pixels, so a difference can come from the polyline and not from rounding.
          const platform::GdiPoint d = measure.lpToDp(p);
          every << QPoint(d.x, d.y);
        }
        measure.qPainter().setPen(QPen(QColor(255, 0, 0), 0));
        measure.qPainter().drawPolyline(every);
      }
      EXPECT_EQ(drawn, reference) << pixels << " " << shape;
    }
  }
}

}  // namespace
}  // namespace scrivo::test

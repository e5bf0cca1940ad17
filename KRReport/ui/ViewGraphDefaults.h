#pragma once
// What a view's graph takes from the application's settings: the format the
// graph scales and draws by, the job texts of the current graph format, and
// the traces a graph without any gets for its data kind.

#include "KRReport/graph/GraphFormat.h"

namespace krreport {

class CGraph;
class GraphFormat;
class ReportSettings;

// The settings the graph reads while it scales and draws; the trace preset
// lookup refers to `settings`, which must outlive its use.
GraphFormatSettings MakeGraphFormatSettings(const ReportSettings& settings);

// Title, remark, headings and job entries of the current graph format.
void LoadJobTexts(CGraph& graph, const GraphFormat& format);

bool HasAnyTrace(const CGraph& graph);
// A graph showing no trace takes the format's trace types; where the format
// names none, the first quantities its data kind offers. Each slot takes its
// trace's preset when one exists, else a colour of its own. False when the
// graph already showed a trace or has no data kind.
bool AssignDefaultTraces(CGraph& graph, const GraphFormat& format);

}  // namespace krreport

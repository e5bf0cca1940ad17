#pragma once
// The suite's file-type lists come in the Windows form: pairs of a shown
// name and its patterns, "Cal File (*.rtd)|*.rtd|All Files (*.*)|*.*||".
// Qt's file dialog takes one name filter per type instead. Each type becomes
// "<name> (<patterns>)": the dialog shows the name alone (it hides the
// patterns), so the text stays the suite's while the patterns do the matching.

#include <QStringList>

namespace korvane {
inline namespace widgets {

// The Windows form as Qt's name filters, one per complete pair, up to the
// first empty name or patterns (the closing "||" may be missing). Patterns are separated
// by ';' and "*.*" matches every file, as on Windows, so it becomes "*".
QStringList NameFilters(const QString& windowsFilter);

}  // namespace widgets
}  // namespace korvane

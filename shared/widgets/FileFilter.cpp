#include "shared/widgets/FileFilter.h"

namespace korvane {
inline namespace widgets {

namespace {

// "*.emf; *.jpg" -> "*.emf *.jpg"; Qt's "*.*" would miss names without a dot.
QString QtPatterns(const QString& windowsPatterns) {
  QStringList patterns;
  for (const QString& part : windowsPatterns.split(';', Qt::SkipEmptyParts)) {
    const QString pattern = part.trimmed();
    if (pattern.isEmpty()) continue;
    patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
  }
  return patterns.join(' ');
}

}  // namespace

QStringList NameFilters(const QString& windowsFilter) {
  const QStringList parts = windowsFilter.split('|');
  QStringList filters;
  for (qsizetype k = 0; k + 1 < parts.size() && !parts[k].isEmpty(); k += 2) {
    const QString patterns = QtPatterns(parts[k + 1]);
    if (patterns.isEmpty()) break;  // a name without patterns ends the list, as the empty one does
    filters << parts[k] + QStringLiteral(" (") + patterns + ')';
  }
  return filters;
}

}  // namespace widgets
}  // namespace korvane

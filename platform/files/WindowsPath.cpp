/*
 * Translates stored Windows paths to native ones and back, and compares, matches and lists names
 * by Windows rules. A stored path is decoded to UTF-8, split into cleaned components and looked up
 * one folder at a time below a drive root; the way back finds the drive root that holds the path
 * and writes the remaining components behind its letter. The 8-bit and UTF-8 entry points share
 * this work and differ only in the text conversion. The drive roots come from the environment at
 * each call, so nothing is cached here.
 */
#include "platform/files/WindowsPath.h"

#include <pwd.h>
#include <unistd.h>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/text/Windows1252.h"

namespace fs = std::filesystem;

namespace platform {
inline namespace files {
namespace {

std::string envOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

fs::path homeFolder() {
  std::string home = envOrEmpty("HOME");
  if (!home.empty()) {
    return home;
  }
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return "/";
}

QString decodeNative(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

std::string fromStored(std::string_view stored) { return fromWindows1252(stored).toStdString(); }

std::string toStored(const std::string& native) { return toWindows1252(decodeNative(native)); }

// Maps one unit to one unit, so upper-casing never changes a name's length and two names can be
// compared position by position.
char16_t upperUnit(QChar c) { return c.toUpper().unicode(); }

int compareNoCase(const QString& a, const QString& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    char16_t ua = upperUnit(a[i]);
    char16_t ub = upperUnit(b[i]);
    if (ua != ub) {
      return ua < ub ? -1 : 1;
    }
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Splits on '/', drops empty and "." components and folds "..": it never
// climbs above the root of an absolute path (as "C:\..\x" is "C:\x").
std::vector<std::string> normalisedComponents(std::string_view rest, bool rooted) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The "<=" lets the part behind the last slash through; that part sets start to size + 1, which
  // ends the loop. "a//b/" gives "a", "b".
  while (start <= rest.size()) {
    std::size_t slash = rest.find('/', start);
    if (slash == std::string_view::npos) {
      slash = rest.size();
    }
    std::string part(rest.substr(start, slash - start));
    start = slash + 1;
    if (part.empty() || part == ".") {
      continue;
    }
    if (part == "..") {
      // A ".." removes the name before it but not another "..": unrooted, "a/../../x" becomes
      // "..", "x", while rooted it becomes just "x".
      if (!out.empty() && out.back() != "..") {
        out.pop_back();
      } else if (!rooted) {
        out.push_back(part);
      }
      continue;
    }
    out.push_back(std::move(part));
  }
  return out;
}

// The entry of `dir` named `name` but for case: the exact spelling first,
// then the first in NTFS order.
std::optional<std::string> findEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // symlink_status does not follow links, so a link with a missing target still counts as an
  // existing entry.
  if (fs::exists(fs::symlink_status(dir / name, ec))) {
    return name;
  }
  std::optional<std::string> best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    // Keeping the least match makes the choice independent of the order in which the folder lists
    // its entries.
    if (equalNoCase(candidate, name) && (!best || lessNoCase(candidate, *best))) {
      best = std::move(candidate);
    }
  }
  return best;
}

// Appends the components to `base`, matching existing ones case-insensitively.
fs::path resolveBelow(const fs::path& base, const std::vector<std::string>& components) {
  fs::path out = base;
  bool resolving = true;
  for (const std::string& component : components) {
    // Once a component is missing, nothing below it can exist, so the search stops and the rest is
    // appended as written. With only "/r/data" present, "DATA", "New", "X" below "/r" give
    // "/r/data/New/X". A leading ".." is no name to look up and is appended directly.
    if (resolving && component != "..") {
      std::optional<std::string> found = findEntry(out.empty() ? fs::path(".") : out, component);
      resolving = found.has_value();
      out /= found.value_or(component);
    } else {
      out /= component;
    }
  }
  return out;
}

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Components of a lexically normal absolute path, without the empty one a trailing '/' leaves.
std::vector<std::string> absoluteComponents(const fs::path& path) {
  std::vector<std::string> out;
  for (const fs::path& part : path.lexically_normal().relative_path()) {
    if (!part.empty()) {
      out.push_back(part.string());
    }
  }
  return out;
}

// A drive letter and the number of leading path components that make up its root; the components
// from rootDepth on form the stored path.
struct DriveMatch {
  char letter = 0;
  std::size_t rootDepth = 0;
};

// Compares whole components, so "/home/ab" does not count as below "/home/a". The size test must
// come first, because equal reads as many elements of path as prefix has.
bool startsWith(const std::vector<std::string>& path, const std::vector<std::string>& prefix) {
  return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// The drive whose folder holds `path` (the deepest root wins: the drives
// folder may lie below drive C's root).
std::optional<DriveMatch> matchDrive(const fs::path& path, const fs::path& cRoot, const fs::path& drives) {
  std::vector<std::string> parts = absoluteComponents(path);
  std::optional<DriveMatch> best;
  std::vector<std::string> c = absoluteComponents(cRoot);
  if (startsWith(parts, c)) {
    best = DriveMatch{'C', c.size()};
  }
  std::vector<std::string> d = absoluteComponents(drives);
  // The component behind the drives folder must be a single letter. With C at "/home/u" (depth 2)
  // and the drives in "/home/u/drives", the path "/home/u/drives/D/a" matches D at depth 4, which
  // beats C. The drives folder itself names no letter and stays a path on C.
  if (startsWith(parts, d) && parts.size() > d.size()) {
    const std::string& letter = parts[d.size()];
    if (letter.size() == 1 && isDriveLetter(letter[0]) && (!best || d.size() + 1 > best->rootDepth)) {
      best = DriveMatch{upperLetter(letter[0]), d.size() + 1};
    }
  }
  return best;
}

// Resolves symbolic links in the part of the path that exists; on an error the path is used as
// given.
fs::path canonicalOrSelf(const fs::path& path) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(path, ec);
  return ec ? path : canonical;
}

// `text`: the stored path decoded to UTF-8.
fs::path nativeOfText(std::string text) {
  // This test must precede the replacement below: a slash here marks a native path, whose
  // backslashes are part of its names. After the replacement a leading slash can only come from a
  // backslash.
  if (!text.empty() && text.front() == '/') {
    return fs::path(text);
  }
  std::replace(text.begin(), text.end(), '\\', '/');
  if (text.rfind("//", 0) == 0) {
    return text;  // a network name: no local mapping
  }
  if (text.size() >= 2 && isDriveLetter(text[0]) && text[1] == ':') {
    char letter = upperLetter(text[0]);
    std::vector<std::string> parts = normalisedComponents(std::string_view(text).substr(2), true);
    if (letter == 'C') {
      return resolveBelow(driveCRoot(), parts);
    }
    // The letter goes in as an ordinary component, so that a drive folder named "d" is found for
    // "D:" as well.
    parts.insert(parts.begin(), std::string(1, letter));
    return resolveBelow(drivesRoot(), parts);
  }
  if (!text.empty() && text.front() == '/') {
    return resolveBelow(driveCRoot(), normalisedComponents(text, true));
  }
  return resolveBelow(fs::path(), normalisedComponents(text, false));
}

// `encode` turns a native (UTF-8) name into stored text.
template <typename Encode>
std::string storedOfNative(const fs::path& native, Encode encode) {
  // A relative path has no drive, so only its separators change.
  if (native.is_relative()) {
    std::string text = encode(native.string());
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
  }
  fs::path path = native;
  std::optional<DriveMatch> match = matchDrive(path, driveCRoot(), drivesRoot());
  // The path is first matched as spelled, which keeps the names the user sees. Only when that
  // fails are links resolved, in the path and both roots alike, as a resolved path may not match
  // an unresolved root. `path` is replaced too, because rootDepth counts the components of the
  // form that matched.
  if (!match) {
    path = canonicalOrSelf(native);
    match = matchDrive(path, canonicalOrSelf(driveCRoot()), canonicalOrSelf(drivesRoot()));
  }
  if (!match) {
    return encode(native.string());
  }
  std::vector<std::string> parts = absoluteComponents(path);
  // The backslash is written even when no component follows, so the root itself becomes "C:\".
  std::string out = std::string(1, match->letter) + ":\\";
  for (std::size_t i = match->rootDepth; i < parts.size(); ++i) {
    out += encode(parts[i]);
    if (i + 1 < parts.size()) {
      out += '\\';
    }
  }
  return out;
}

}  // namespace

fs::path driveCRoot() {
  std::string configured = envOrEmpty("KORVANE_DRIVE_C");
  return configured.empty() ? homeFolder() : fs::path(configured);
}

fs::path drivesRoot() {
  std::string configured = envOrEmpty("KORVANE_DRIVES");
  if (!configured.empty()) {
    return configured;
  }
  std::string dataHome = envOrEmpty("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the result would depend on the current folder.
  fs::path base =
      (!dataHome.empty() && dataHome[0] == '/') ? fs::path(dataHome) : homeFolder() / ".local" / "share";
  return base / "korvane" / "drives";
}

fs::path driveRoot(char letter) {
  char upper = upperLetter(letter);
  return upper == 'C' ? driveCRoot() : drivesRoot() / std::string(1, upper);
}

fs::path nativePath(std::string_view stored) { return nativeOfText(fromStored(stored)); }

fs::path nativePathUtf8(std::string_view stored) { return nativeOfText(std::string(stored)); }

std::string storedPath(const fs::path& native) { return storedOfNative(native, toStored); }

std::string storedPathUtf8(const fs::path& native) {
  return storedOfNative(native, [](const std::string& name) { return name; });
}

bool hasDriveLetter(std::string_view path) {
  // Needs the separator, so "C:" alone is false here although nativePath accepts it as the root of
  // the drive.
  return path.size() >= 3 && isDriveLetter(path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

bool lessNoCase(std::string_view nativeA, std::string_view nativeB) {
  int order = compareNoCase(decodeNative(nativeA), decodeNative(nativeB));
  return order != 0 ? order < 0 : nativeA < nativeB;
}

bool equalNoCase(std::string_view nativeA, std::string_view nativeB) {
  return compareNoCase(decodeNative(nativeA), decodeNative(nativeB)) == 0;
}

bool matchesWildcard(std::string_view nativeName, std::string_view pattern) {
  // Taken literally, the pattern would demand a dot and miss names without an extension.
  if (pattern == "*.*") {
    pattern = "*";
  }
  const QString name = decodeNative(nativeName);
  const QString wild = decodeNative(pattern);
  qsizetype n = 0;
  qsizetype w = 0;
  qsizetype starAt = -1;
  qsizetype resumeAt = 0;
  while (n < name.size()) {
    if (w < wild.size() && wild[w] == u'*') {
      starAt = w++;
      resumeAt = n;
    } else if (w < wild.size() && (wild[w] == u'?' || upperUnit(wild[w]) == upperUnit(name[n]))) {
      ++w;
      ++n;
    } else if (starAt >= 0) {
      w = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  // Stars left over match nothing; any other leftover means that the name was too short.
  while (w < wild.size() && wild[w] == u'*') {
    ++w;
  }
  return w == wild.size();
}

std::vector<fs::directory_entry> listDirectory(const fs::path& dir, std::string_view pattern) {
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (matchesWildcard(it->path().filename().string(), pattern)) {
      entries.push_back(*it);
    }
  }
  // Names in one folder differ at least in their bytes, so lessNoCase gives the same order on
  // every run.
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return lessNoCase(a.path().filename().string(), b.path().filename().string());
  });
  return entries;
}

std::string storedFolder(std::string_view stored, std::string_view separators) {
  // The separator itself is dropped: "C:\x.cal" gives the folder "C:", which nativePath still maps
  // to the drive's root.
  const std::size_t slash = stored.find_last_of(separators);
  return slash == std::string_view::npos ? std::string() : std::string(stored.substr(0, slash));
}

std::string storedFileName(std::string_view stored, std::string_view separators) {
  const std::size_t slash = stored.find_last_of(separators);
  return std::string(slash == std::string_view::npos ? stored : stored.substr(slash + 1));
}

}  // namespace files
}  // namespace platform

# Sourced by the format and tidy scripts: the tree's C++ sources, tracked or
# new (not ignored), so a new folder is checked without being named anywhere.
korvane_sources() {
  git -C "$root" ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | sort -u
}
# Product code: every source outside tests, fuzz harnesses, benchmarks and
# the test support.
korvane_product_sources() {
  korvane_sources | grep -Ev '(^|/)(tests|fuzz|bench|testsupport)/'
}

# SPDX-License-Identifier: MIT
# Takes a program out of a manual page, as a reader copies it: the lines
# between the .nf and .fi that follow the comment line `.\" program NAME`,
# with the page's escapes undone, go to the file SOURCE, and those that follow
# `.\" output NAME`, what the page says the program prints, to OUTPUT.
#
#   awk -v name=NAME -v source=SOURCE -v output=OUTPUT -f man_page_program.awk PAGE
#
# Exits non-zero when either block is missing or holds an escape that is not
# undone here.

# The line as the page shows it.
function shown(line,    text, rest, c, named) {
  text = ""
  rest = line
  while ((c = index(rest, "\\")) > 0) {
    text = text substr(rest, 1, c - 1)
    rest = substr(rest, c + 1)
    if (rest ~ /^-/) {
      text = text "-"; rest = substr(rest, 2)
    } else if (rest ~ /^e/) {
      text = text "\\"; rest = substr(rest, 2)
    } else if (rest ~ /^&/) {
      rest = substr(rest, 2)
    } else if (rest ~ /^\(/) {
      named = substr(rest, 2, 2)
      if (!(named in characters)) fail("the escape \\(" named)
      text = text characters[named]; rest = substr(rest, 4)
    } else {
      fail("the escape \\" substr(rest, 1, 1))
    }
  }
  return text rest
}

function fail(what) {
  printf "%s:%d: %s is not undone for %s\n", FILENAME, FNR, what, name > "/dev/stderr"
  failed = 1
  exit 1
}

BEGIN {
  characters["aq"] = "'"
  characters["dq"] = "\""
  characters["ha"] = "^"
  characters["ti"] = "~"
}

$0 == ".\\\" program " name || index($0, ".\\\" program " name ":") == 1 { target = source; next }
$0 == ".\\\" output " name || index($0, ".\\\" output " name ":") == 1 { target = output; next }
target != "" && $0 == ".nf" { inside = 1; printf "" > target; next }
inside && $0 == ".fi" { inside = 0; written[target] = 1; close(target); target = ""; next }
inside { print shown($0) > target }

END {
  if (failed) exit 1
  if (!written[source] || !written[output]) {
    printf "%s: no program %s with its output\n", FILENAME, name > "/dev/stderr"
    exit 1
  }
}

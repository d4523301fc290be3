#!/usr/bin/env bash
# Fails when a folder of src includes one that is not on a row above its own, or when GTK leaves the shell.
set -euo pipefail

rows="base / platform / db media xmp settings / volumes / indexing / organise / ai video / slideshow export"
rows+=" / commands / lib / shell main.cpp"

grep -rnE '^#include ("[a-z]+/|<(gtk|gdk|webkit2)/)' src | awk -F: -v rows="$rows" '
  BEGIN { for (n = split(rows, names, " "); i++ < n;) names[i] == "/" ? ++level : row[names[i]] = level + 1 }
  {
    split($1, path, "/"); from = path[2]
    split($3, words, /["<\/]/); to = $3 ~ /</ ? "shell" : words[2]
    if (from != to && from != "main.cpp" && !(row[to] && row[to] < row[from])) {
      print $1 ":" $2 ": " from " may not include " words[2]
      bad = 1
    }
  }
  END { exit bad }'

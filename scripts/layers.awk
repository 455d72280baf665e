# Checks the includes of the given sources. The first file is CMakeLists.txt, which lists the
# layers, lowest first.

# The layer of a path below src/, or 0. Where folders nest, the inner one is listed first.
function layer_of(path,    i) {
  for (i = 1; i <= layers; i++) if (index(path, folder[i] "/") == 1) return i
  return 0
}

function game_of(path,    names) {
  split(path, names, "/")
  return names[1] == "games" ? names[2] : ""
}

function refuse(reason) {
  print FILENAME ":" FNR ": " reason
  failed = 1
}

FNR == NR {
  if (/^lumora_layer\(/) folder[++layers] = $2
  next
}

/^[ \t]*#[ \t]*include/ {
  header = $0
  sub(/^[^<"]*[<"]/, "", header)
  sub(/[>"].*/, "", header)

  if (header ~ /^(SDL|box2d\/|curl\/|zip\.h)/ && FILENAME !~ /^src\/platform\//)
    refuse("only src/platform may include " header)
  if (header ~ /\.\.\//) refuse("name " header " by its path from src/")
  if (FILENAME ~ /^sandbox\// && layer_of(header) > 1)
    refuse("the sandbox may use " folder[1] " only, not " header)
  if (FILENAME !~ /^src\//) next

  source = substr(FILENAME, length("src/") + 1)
  if (header ~ /^(sandbox|tests|tools)\//) refuse("the client may not include " header)
  if (layer_of(source) && layer_of(header) > layer_of(source))
    refuse(header " is in a higher layer")
  if (game_of(source) != "" && game_of(header) != "" && game_of(source) != game_of(header))
    refuse(header " belongs to another game")
}

END { exit failed }

#!/usr/bin/env bash
# A long documentation page as site generators write it, downloaded with `pellucor-cli download`
# of each build given: prints per build the requests the run made, how many of them the server
# answered 404 (asked for what is no file of the page), the wall time and the page's visible
# text length saved. The page has SECTIONS (default 400) sections, each with a heading and its
# permalink, prose that quotes paths and addresses (".htaccess", "/etc/passwd", "config.css",
# a "Retrieved from" address of another host), a code listing with script strings that name
# files, a figure and a link; a style sheet with url() images and a script. Its real references
# are the sheet, the script, the sheet's images and the figures: everything else it mentions is
# text. The server (python3's http.server, threaded) answers each request after LATENCY_MS
# (default 20) as a far server would.
#
# usage: run_long_page.sh RELEASE-BUILD-FOLDER [RELEASE-BUILD-FOLDER...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: run_long_page.sh BUILD [BUILD...]" >&2; exit 64; }
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill $server 2>/dev/null; rm -rf "$work"' EXIT
sections=${SECTIONS:-400}
site=$work/site
mkdir -p "$site/docs/guide/img" "$site/docs/_static/img"

gif=$(printf 'R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==' | base64 -d | od -An -tx1 | tr -d ' \n')
write_gif() { printf '%s' "$gif" | xxd -r -p > "$1"; }

{
  printf '/* theme */\nbody { background: url(img/bg.png); }\n'
  for i in $(seq 1 20); do
    printf '.icon-%d { background: url("img/icon-%d.png") no-repeat; }\n' "$i" "$i"
    write_gif "$site/docs/_static/img/icon-$i.png"
  done
  printf 'p:after { content: "/"; }\n'
} > "$site/docs/_static/theme.css"
write_gif "$site/docs/_static/img/bg.png"
printf 'var DOCUMENTATION_OPTIONS = { URL_ROOT: "../", FILE_SUFFIX: ".html" };\n' \
  > "$site/docs/_static/doc.js"

{
  printf '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
  printf '<title>The long guide</title>\n'
  printf '<link rel="stylesheet" href="../_static/theme.css">\n'
  printf '<script src="../_static/doc.js"></script>\n</head>\n<body>\n'
  for i in $(seq 1 "$sections"); do
    printf '<h2 id="s%d">Section %d<a class="headerlink" href="#s%d" title="Permalink">¶</a></h2>\n' \
      "$i" "$i" "$i"
    printf '<p class="icon-%d">Files like ".htaccess" and "/etc/passwd" stay private; see ' \
      "$(( i % 20 + 1 ))"
    printf "'config.css' and \"?broken\". Retrieved from http://wiki.example.net/page_%d — " "$i"
    printf 'Raphaël’s note (list.php?page=%d).</p>\n' "$i"
    printf '<pre>var util = require("./lib/util.js");\nfetch("/api/items?page=%d");' "$i"
    printf ' // see "/img/none.png"\nconsole.log(%s);</pre>\n' "'\\n'"
    printf '<p><img src="img/fig-%d.png" alt="301 to img/new/moved.png"> ' "$i"
    printf '<a href="other/page-%d.html">next</a></p>\n' "$i"
    write_gif "$site/docs/guide/img/fig-$i.png"
    if (( i % 50 == 0 )); then
      printf "<script>document.querySelector('.t'); var tip = 'Press \"/\" to search';</script>\n"
    fi
  done
  printf '</body>\n</html>\n'
} > "$site/docs/guide/long.html"

cat > "$work/serve.py" <<'EOF'
import http.server, sys, time
latency = float(sys.argv[2]) / 1000
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=sys.argv[1], **kwargs)
    def send_response(self, code, message=None):
        time.sleep(latency)
        with open(sys.argv[3], "a") as log:
            log.write(f"{code} {self.path}\n")
        super().send_response(code, message)
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[4], "w") as port:
    port.write(str(server.server_address[1]))
server.serve_forever()
EOF

printf '%-40s %9s %6s %9s %10s\n' build requests 404s seconds page-bytes
for build in "$@"; do
  rm -rf "$work/out" "$work/log" "$work/port"
  python3 "$work/serve.py" "$site" "${LATENCY_MS:-20}" "$work/log" "$work/port" &
  server=$!
  while [ ! -s "$work/port" ]; do sleep 0.05; done
  url="http://127.0.0.1:$(cat "$work/port")/docs/guide/long.html"
  start=$(date +%s.%N)
  "$build/src/cli/pellucor-cli" download --no-check "$url" "$work/out" > /dev/null 2>&1 || true
  end=$(date +%s.%N)
  kill $server; wait $server 2>/dev/null || true
  server=
  requests=$(wc -l < "$work/log")
  missing=$(grep -c '^404 ' "$work/log" || true)
  printf '%-40s %9d %6d %9.2f %10d\n' "$build" "$requests" "$missing" \
    "$(echo "$end - $start" | bc)" "$(stat -c %s "$work/out/docs/guide/long.html" 2>/dev/null || echo 0)"
done

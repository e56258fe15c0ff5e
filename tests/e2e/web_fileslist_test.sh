#!/usr/bin/env bash
# TLVFILES.HTM of the demo board in a real browser (Debian's chromium, headless): every
# DIR's section with its entries, the colorizer's colours on them, the table of contents
# linking to each DIR, the filter taken from the address (#q=...) hiding the entries that
# do not match and the sections left empty, no message in the console, and a screenshot.
set -euo pipefail
source "$E2E_DIR/harness.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

chromium="${CHROMIUM:-$(command -v chromium || true)}"
[ -n "$chromium" ] || fail "chromium is not installed (tools/install-deps installs it)"

h_demoboard
(cd "$host" && TLVDRIVE_C="$board" PATH=/NONE "$TLVFILER" /LIST </dev/null >"$E2E_WORK/out.txt") ||
    fail "/LIST failed: $(cat "$E2E_WORK/out.txt")"
page="$host/TLVFILES.HTM"
grep -qxF "Web page written to $page" "$E2E_WORK/out.txt" || fail "no line saying where the page is"
listings=$(grep -c '^C:' "$E2E_WORK/out.txt")

# browser ARGS... URL: one headless run with a profile of its own; the console messages
# go to $E2E_WORK/console.txt.
browser() {
    local profile
    profile=$(mktemp -d "$E2E_WORK/profile.XXXXXX")
    local args=(--headless --disable-gpu --disable-quic --no-first-run
        --disable-background-networking --disable-component-update --disable-sync
        --user-data-dir="$profile" --enable-logging=stderr --v=0)
    [ "$(id -u)" -eq 0 ] && args+=(--no-sandbox)
    timeout 120 "$chromium" "${args[@]}" "$@" 2>"$E2E_WORK/browser.txt" || {
        cat "$E2E_WORK/browser.txt" >&2
        fail "chromium $* failed"
    }
    grep -F 'CONSOLE' "$E2E_WORK/browser.txt" >>"$E2E_WORK/console.txt" || true
    rm -rf "$profile"
}
: >"$E2E_WORK/console.txt"

# visible URL: the names of the entries shown, one a line; hidden COUNT of the rest, and
# the DOM in $E2E_WORK/dom.html.
visible() {
    browser --dump-dom "$1" >"$E2E_WORK/dom.html"
    grep -o '<span class="e"[^>]*><span class="n">[^<]*' "$E2E_WORK/dom.html" |
        grep -v 'hidden=' | sed 's/.*>//; s/ *$//' || true
}
hiddencount() { grep -o '<span class="e" hidden=""' "$E2E_WORK/dom.html" | wc -l; }
shownsections() { grep -o '<section class="dir" id="[^"]*">' "$E2E_WORK/dom.html" | sed 's/.*id="//; s/">//'; }

# Unfiltered: every DIR the run listed has its section, every entry is shown.
url="file://$page"
all=$(visible "$url" | wc -l)
total=$(grep -c '' <(tr -d '\r' <"$host/TLVFILES.LST" | awk 'length >= 30 && substr($0, 1, 1) != " " && substr($0, 24, 8) ~ /^([0-9][0-9]-[0-9][0-9]-[0-9][0-9]|OFF-LINE|DELETED )$/'))
[ "$all" -eq "$total" ] || fail "$all entries shown, the files list has $total"
[ "$(hiddencount)" -eq 0 ] || fail "entries hidden without a filter"
[ "$(shownsections | wc -l)" -eq "$listings" ] || fail "$(shownsections | wc -l) sections for $listings listings"
grep -qF "<span id=\"shown\" class=\"count\">$total files</span>" "$E2E_WORK/dom.html" ||
    fail "the count of files is not shown"
grep -qF '<p id="filter">' "$E2E_WORK/dom.html" || fail "the script did not show the filter box"

# Filters from the address: case-insensitive, on names, descriptions and the lines under
# an entry, never on the size or date columns; sections without a match are hidden.
check() {  # URL-suffix expected-names... (sorted)
    local suffix="$1"
    shift
    local got want
    got=$(visible "$url$suffix" | sort | tr '\n' ' ')
    want=$(printf '%s\n' "$@" | sed '/^$/d' | sort | tr '\n' ' ')
    [ "$got" = "$want" ] || fail "$suffix shows [$got], expected [$want]"
    [ $(($(hiddencount) + $#)) -eq "$total" ] || fail "$suffix: hidden and shown do not add up"
}
check '#q=ZModem' TELIX322.ZIP DSZ0920.ZIP
[ "$(shownsections)" = "c0-d2" ] || fail "#q=ZModem leaves sections $(shownsections | tr '\n' ' ')"
grep -qF "2 of $total files shown" "$E2E_WORK/dom.html" || fail "#q=ZModem: no count shown"
grep -qF '<p class="count" data-files="5">2 of 5 files</p>' "$E2E_WORK/dom.html" ||
    fail "#q=ZModem: the section's count"
check '#q=registration%20info' TELIX322.ZIP
grep -qF '| Needs 256K. Registration info inside.' "$E2E_WORK/dom.html" ||
    fail "the matching secondary line is not under its entry"
check '#q=qmodem45' QMODEM45.ZIP
check '#q=36512'
[ -z "$(shownsections)" ] || fail "a size matched: $(shownsections)"

# In the page's own window: the colours, the links of the table of contents (a frame of
# 1280 x 600 that the page scrolls in), and typing into the filter box.
cat >"$host/PROBE.HTM" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>probe</title></head><body>
<pre id="result">not run</pre>
<iframe id="page" src="TLVFILES.HTM" width="1280" height="600"></iframe>
<script>
document.getElementById("page").addEventListener("load", function () {
  var w = this.contentWindow, d = w.document, out = [];
  var parts = { name: ".e .n", size: ".e .z", date: ".e .d", deleted: ".e .x",
                offline: ".e .o", description: ".e", secondary: ".e .s", header: "pre > .h",
                text: "pre > .t" };
  Object.keys(parts).forEach(function (part) {
    var el = d.querySelector(parts[part]);
    out.push(part + " " + (el ? w.getComputedStyle(el).color : "missing"));
  });
  var links = d.querySelectorAll("#toc a"), broken = 0;
  links.forEach(function (a) { if (!d.getElementById(a.hash.slice(1))) broken++; });
  out.push("links " + links.length + " broken " + broken);
  d.querySelector('#toc a[href="#c0-d3"]').click();
  var heading = d.querySelector("#c0-d3 h3"), top = heading.getBoundingClientRect().top;
  out.push("after the link: " + w.location.hash + " " + heading.textContent + " " +
           (top >= 0 && top < 60 ? "at the top" : "at " + top) + " scrolled " + (w.scrollY > 0));
  // Typing into the filter box: the entries and the address follow once typing pauses.
  var box = d.getElementById("q");
  box.value = "Telix";
  box.dispatchEvent(new w.Event("input"));
  setTimeout(function () {
    var shown = [];
    d.querySelectorAll("pre > .e:not([hidden]) > .n").forEach(function (n) {
      shown.push(n.textContent.trim());
    });
    out.push("typed: " + w.location.hash + " " + shown.join(" ") + ", " +
             d.getElementById("shown").textContent);
    document.getElementById("result").textContent = out.join("\n");
  }, 1000);
});
</script></body></html>
HTML
browser --allow-file-access-from-files --virtual-time-budget=5000 --dump-dom "file://$host/PROBE.HTM" \
    >"$E2E_WORK/probe.html"
probe=$(sed -n '/<pre id="result">/,/<\/pre>/p' "$E2E_WORK/probe.html" |
    sed 's/.*<pre id="result">//; s/<\/pre>.*//')
# The demo board's colorizer colours: name 11, size 6, date 3, deleted and off-line 15,
# description 2, secondary 2, header 14, text 12.
for expected in 'name rgb(85, 255, 255)' 'size rgb(170, 85, 0)' 'date rgb(0, 170, 170)' \
    'deleted rgb(255, 255, 255)' 'offline rgb(255, 255, 255)' 'description rgb(0, 170, 0)' \
    'secondary rgb(0, 170, 0)' 'header rgb(255, 255, 85)' 'text rgb(255, 85, 85)' \
    "links $((listings + 5)) broken 0" \
    'after the link: #c0-d3 Archivers and compression at the top scrolled true' \
    "typed: #q=Telix TELIX322.ZIP, 1 of $total files shown"; do
    grep -qxF "$expected" <<<"$probe" || fail "probe: no \"$expected\" in: $probe"
done

# A screenshot of 1280 x 2000.
browser --hide-scrollbars --window-size=1280,2000 --screenshot="$E2E_WORK/page.png" "$url"
[ "$(head -c 8 "$E2E_WORK/page.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the screenshot is not a PNG"
[ "$(od -An -tu1 -j16 -N8 "$E2E_WORK/page.png" | tr -s ' ' | sed 's/^ //')" = "0 0 5 0 0 0 7 208" ] ||
    fail "the screenshot is not 1280 x 2000"

if grep -F 'TLVFILES.HTM' "$E2E_WORK/console.txt"; then fail "the page wrote to the console"; fi
echo "web files list ok"

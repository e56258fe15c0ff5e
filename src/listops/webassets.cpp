/*
 * Supplies the two texts that the page writer puts inline in the web page. webstyle starts from
 * the fixed layout rules and adds one colour rule for each listing class, taking the attributes
 * from the default configuration record at the moment of the call. WEBSCRIPT is a constant that
 * runs in the browser and works on the ids, classes and data-files attributes that the page writer
 * emits, so a name changed on one side has to change on the other. Layout and script also meet in
 * the filtering class, which the script sets on main and the rules act on.
 */
#include "listops/webassets.h"

#include <cstdio>

#include "hostcfg/defaults.h"

namespace {

// The sixteen colours of a PC text screen.
constexpr const char* PALETTE[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// The classes of the listing lines, by the colorizer colour each takes: name, size, date,
// description (the entry's group), header text, other text, secondary line, date of a
// deleted entry, date of an off-line entry.
constexpr char CLASSES[9] = {'n', 'z', 'd', 'e', 'h', 't', 's', 'x', 'o'};

// The order values differ from the order of writing: the contents list is written after main, when
// its counts are known, yet order 2 shows it above. Under a filter only direct children of pre are
// hidden, so a secondary or text line inside an entry's group stays with its entry while loose
// ones vanish; heading lines (class h) stay. The text goes inside a style element, so it must not
// contain that element's end tag.
constexpr const char* LAYOUT = R"css(
[hidden]{display:none!important}
html{background:#000;color:#aaa}
body{margin:0;padding:0 1rem 1rem;font:16px/1.45 "DejaVu Sans",Verdana,sans-serif;
display:flex;flex-direction:column}
header{order:1}nav{order:2}main{order:3}footer{order:4}
h1{color:#ffff55;font-size:1.6rem;margin:1rem 0 .5rem}
h2{color:#55ffff;font-size:1.3rem;margin:1.5rem 0 .5rem;border-bottom:1px solid #00aaaa}
h3{color:#fff;font-size:1.05rem;margin:1rem 0 0}
a{color:#55ffff}
input{font:inherit;color:#fff;background:#111;border:1px solid #555;padding:.15rem .4rem;
width:22rem;max-width:70vw}
.count{color:#888;font-size:.9rem}
.dir{display:flex;flex-direction:column;content-visibility:auto;contain-intrinsic-size:auto 30rem}
.dir h3{order:1}.dir .count{order:2;margin:0 0 .3rem}.dir pre{order:3}
nav h2{margin-top:1rem}
nav>ul{columns:20rem;padding-left:1.2rem;margin:0}
nav>ul>li{break-inside:avoid;margin-bottom:.5rem}
nav ul ul{padding-left:1.2rem}
pre{margin:0;overflow-x:auto;font:16px/1.2 "DejaVu Sans Mono","Liberation Mono",Menlo,Consolas,monospace}
.filtering pre>.t,.filtering pre>.s{display:none}
footer{margin-top:1.5rem;border-top:1px solid #555;color:#888}
)css";

}  // namespace

std::string webstyle() {
    std::string css = LAYOUT;
    for (int i = 0; i < 9; ++i) {
        const unsigned attr = defrec.colors[i];
        // Backgrounds 8-15 are the blink bit over 0-7, as the colorized copy sends them.
        char rule[64];
        // The low four bits pick the text colour and the next three the background: 0x1E gives
        // #ffff55 on #0000aa (places 14 and 1), and 0x9E gives the same, its top bit being masked
        // off. A rule takes 37 characters with its line end, so 64 are enough.
        std::snprintf(rule, sizeof rule, ".%c{color:%s;background:%s}\n", CLASSES[i],
                      PALETTE[attr & 0x0F], PALETTE[(attr >> 4) & 0x07]);
        css += rule;
    }
    return css;
}

// Runs at once, so it must stand after the elements it looks up. Entry texts are collected only at
// the first non-empty filter; until then apply takes its counts from data-files. In searchable the
// line break between the two parts keeps a match from running across the columns left out. apply
// must settle the sections before the conferences, which are hidden when all their sections are.
// Each keystroke restarts the 150 ms wait, and replaceState raises no hashchange, so the address
// update does not filter again.
const char* const WEBSCRIPT = R"js(
(function () {
  "use strict";
  var box = document.getElementById("q");
  var status = document.getElementById("shown");
  var main = document.querySelector("main");
  var sections = [], conferences = [], total = 0, indexed = false, timer = 0;

  function files(n) { return n + (n === 1 ? " file" : " files"); }
  function tocitem(id) {
    var link = document.querySelector('#toc a[href="#' + id + '"]');
    return link ? link.parentNode : null;
  }

  document.querySelectorAll("section.dir").forEach(function (el) {
    var count = el.querySelector(".count"), item = tocitem(el.id);
    var s = { el: el, count: count, files: Number(count.dataset.files), groups: [], item: item,
              itemcount: item ? item.querySelector(".count") : null };
    total += s.files;
    sections.push(s);
  });
  document.querySelectorAll("section.conf").forEach(function (el) {
    conferences.push({ el: el, dirs: el.querySelectorAll("section.dir"), item: tocitem(el.id) });
  });

  // What the filter looks at: the name and the description, that is an entry's group
  // without the size and date columns (columns 12-30 of its entry line).
  function searchable(group) {
    var text = group.textContent;
    return (text.slice(0, 12) + "\n" + text.slice(31)).toLowerCase();
  }
  function index() {
    sections.forEach(function (s) {
      s.el.querySelectorAll("pre > .e").forEach(function (group) {
        s.groups.push({ el: group, text: searchable(group) });
      });
    });
    indexed = true;
  }

  function apply(text) {
    var q = text.trim().toLowerCase(), shown = 0;
    if (q && !indexed) index();
    main.classList.toggle("filtering", q !== "");
    sections.forEach(function (s) {
      var n = s.files;
      if (indexed) {
        n = 0;
        s.groups.forEach(function (g) {
          var hit = !q || g.text.indexOf(q) >= 0;
          if (g.el.hidden === hit) g.el.hidden = !hit;
          if (hit) n++;
        });
      }
      var label = q ? n + " of " + files(s.files) : files(s.files);
      s.count.textContent = label;
      s.el.hidden = q !== "" && n === 0;
      if (s.item) {
        s.item.hidden = s.el.hidden;
        s.itemcount.textContent = label;
      }
      shown += n;
    });
    conferences.forEach(function (c) {
      var empty = Array.prototype.every.call(c.dirs, function (d) { return d.hidden; });
      c.el.hidden = empty;
      if (c.item) c.item.hidden = empty;
    });
    status.textContent = q ? shown + " of " + files(total) + " shown" : files(total);
  }

  // #q=TEXT filters; a link to a section that the filter hides shows everything again.
  function fromaddress() {
    var hash = location.hash;
    if (hash.indexOf("#q=") === 0) {
      var q = hash.slice(3).replace(/\+/g, " ");
      try { q = decodeURIComponent(q); } catch (e) { /* not percent-encoded: as it is */ }
      box.value = q;
      apply(q);
      return;
    }
    var target = hash.length > 1 ? document.getElementById(hash.slice(1)) : null;
    if (target && target.closest("[hidden]")) {
      box.value = "";
      apply("");
      target.scrollIntoView();
    }
  }

  box.addEventListener("input", function () {
    clearTimeout(timer);
    timer = setTimeout(function () {
      apply(box.value);
      var q = box.value.trim();
      // The address follows the filter, so that it can be passed on as a link.
      history.replaceState(null, "", q ? "#q=" + encodeURIComponent(q)
                                       : location.pathname + location.search);
    }, 150);
  });
  window.addEventListener("hashchange", fromaddress);
  document.getElementById("filter").hidden = false;
  apply("");
  fromaddress();
})();
)js";

#pragma once
// The web page's HTML, CSS and script (export/run_page.html), built into the program.

extern const char* const RunPageTemplate;

#pragma once
// The workspace as text, exactly as quillonc's trace prints a press: compared byte for byte
// with golden files and teachers' traces, and by the window's tests with a headless run.

#include <iosfwd>
#include <string>
#include <vector>

#include "recording_boxes.h"
#include "workspace.h"

// The sections from "-- Characters" to "-- Source", every line ended by LF.
void dumpWorkspace(std::ostream& out, const Workspace& ws);

// The header line (e.g. "== press 3"), a "!! TITLE: TEXT" line per box, then the sections.
void dumpPress(std::ostream& out, const std::string& header, const std::vector<ShownBox>& boxes,
               const Workspace& ws);

// The fields the dump leaves out (the positions kept for reports, the lists beside the panes,
// the compilation's text), one line each: for tests that compare whole workspaces.
void dumpHiddenFields(std::ostream& out, const Workspace& ws);

#pragma once
// The names a student reads for the cells and strings of a compilation, from its Symbol
// Table: a declared name ("i"), an array's cell by its subscript ("a[1]"), a literal by the
// value its cell holds ("10"), and "tN" for a temporary, a cell no symbol owns (N its
// address). A view over the panes: nothing is copied, so a name is looked up as it is asked.

#include <string>
#include <vector>

#include "workspace.h"

class MemoryNames {
public:
    explicit MemoryNames(const Workspace& ws);

    std::string cell(int address) const;
    std::string string(int address) const;  // the String Memory line, quotes included

private:
    const Pane& symbols_;
    const std::vector<SymbolNote>& notes_;  // by Symbol Table line: an array's cells
    const Pane& integers_;
    const Pane& strings_;
};

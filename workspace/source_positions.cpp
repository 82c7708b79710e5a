/*
 * Translates positions by counting, with binary searches, the line breaks that lie before them.
 */
#include "source_positions.h"

#include <algorithm>

int SourcePositions::toCore(int editorPosition) const {
    // A break at the position itself is not counted: with one break at 2, editor position 2 stays
    // 2 and 3 becomes 4.
    auto before = std::lower_bound(breaks_.begin(), breaks_.end(), editorPosition);
    return editorPosition + static_cast<int>(before - breaks_.begin());
}

int SourcePositions::toEditor(int corePosition) const {
    // Break k has its CR at core position breaks_[k] + k; count the breaks wholly before.
    int low = 0;
    int high = static_cast<int>(breaks_.size());
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (breaks_[static_cast<std::size_t>(middle)] + middle + 1 < corePosition)
            low = middle + 1;
        else
            high = middle;
    }
    // With that same break, core position 3 is the LF and gives 3, as does 4.
    bool atLineFeed = low < static_cast<int>(breaks_.size()) &&
                      breaks_[static_cast<std::size_t>(low)] + low + 1 == corePosition;
    return atLineFeed ? breaks_[static_cast<std::size_t>(low)] + 1 : corePosition - low;
}

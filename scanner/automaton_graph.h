#pragma once
// The next-state table as a graph: the character classes are the sets of codes whose columns
// are equal in every state, and an edge joins a reading state to each state it can go to,
// labelled with the classes that lead there. Derived from the table once, for the views and
// quillonc that draw it.

#include <string>
#include <string_view>
#include <vector>

struct CharacterClass {
    std::string name;        // "letters", "digits", the members ("* + - /"), or "other"
    std::vector<int> codes;  // in code order
};

struct AutomatonEdge {
    int from;
    int to;
    std::vector<int> classes;  // indices into characterClasses()
    std::string label;         // the class names; "other" on the edge the rest takes
};

// Largest first; the class that codes above 127 join (the rest) comes last.
const std::vector<CharacterClass>& characterClasses();
int characterClassOf(int code);  // an index into characterClasses()

// Out of the reading states only: the accepting states' rows are never consulted.
const std::vector<AutomatonEdge>& automatonEdges();

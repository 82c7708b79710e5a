#pragma once
// The scanner's automaton as a Graphviz digraph: states as circles, accepting states doubled
// and labelled with their token class, edges labelled with character classes. The node of
// state s is named "s"; "start" is the point the first arrow comes from.

#include <string>

std::string automatonDot();

#pragma once
// The scanner: runs the automaton one character per step until it accepts a token, leaving
// the token's text in the Lexeme field and its class in lastTokenClass.

#include <string>
#include <string_view>

#include "workspace.h"

void scanStep(Workspace& ws);
void addStateLine(Workspace& ws, int state, std::string_view className);
std::string tokenClassOf(const Workspace& ws);  // the terminal name of the current token
bool isKeyword(std::string_view text);

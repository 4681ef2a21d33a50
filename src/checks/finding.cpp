/*
 * Turns findings into text, one line each: print goes through describe, which takes the rule's
 * printed name from ruleName.
 */
#include "checks/finding.h"

namespace velmora::checks {

const char* ruleName(Rule rule) {
  // No default case, so compilers that warn about unhandled enumerators point here when a Rule is
  // added; the "?" is left for values outside the enum.
  switch (rule) {
    case Rule::LevelShows:
      return "level-shows";
    case Rule::ControlSize:
      return "control-size";
    case Rule::ControlReach:
      return "control-reach";
    case Rule::TextSize:
      return "text-size";
    case Rule::TextContrast:
      return "text-contrast";
    case Rule::TextBrokenWord:
      return "text-broken-word";
    case Rule::TextCovered:
      return "text-covered";
    case Rule::LockInItsPanel:
      return "lock-in-its-panel";
  }
  return "?";
}

std::string describe(const Finding& f) {
  return f.level + " " + f.where + " " + f.object + ": " + ruleName(f.rule) + ": " + f.detail;
}

void print(std::ostream& out, const std::vector<Finding>& findings) {
  for (const Finding& f : findings) out << describe(f) << "\n";
}

}  // namespace velmora::checks

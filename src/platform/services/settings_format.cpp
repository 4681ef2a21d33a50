/*
 * Holds the table of settings rules and applies it. checkGameSettings() runs the rules in table
 * order and lets the first failure escape as a SettingsError. The two getters look up the rule of
 * a key first, so a key without a rule is a logic_error even when the settings hold it. The table
 * is built on first use and then shared, which keeps the references from ruleFor() valid.
 */
#include "platform/services/settings_format.h"

#include <cmath>
#include <stdexcept>

#include "platform/services/settings.h"

namespace velmora {

namespace {

using Type = SettingRule::Type;

std::vector<SettingRule> makeFormat() {
  std::vector<SettingRule> rules = {
      {"store.name", Type::Text},  {"adverts.banner", Type::Text},  {"adverts.interstitial", Type::Text},
      {"links.store", Type::Text}, {"links.developer", Type::Text}, {"links.social", Type::Text},
  };
  for (int level = 1; level <= 21; ++level)
    rules.push_back({"walkthrough." + std::to_string(level), Type::Text});
  // Rules without the optional flag are required, so each of levels 12 to 21 needs both an address
  // and a digest.
  for (int level = 12; level <= 21; ++level) {
    rules.push_back({"packages." + std::to_string(level) + ".url", Type::Text});
    rules.push_back({"packages." + std::to_string(level) + ".sha256", Type::Digest});
  }
  // A timeout of 0 would mean none at all, so a stalled server could hold a download for good.
  rules.push_back({"download.ca_file", Type::Text, true, ""});
  // The last three numbers are the default, the minimum and the maximum: 10,000 when absent, else
  // 100 to 600,000.
  rules.push_back({"download.connect_timeout_ms", Type::WholeNumber, true, "", 10'000, 100, 600'000});
  rules.push_back({"download.total_timeout_ms", Type::WholeNumber, true, "", 60'000, 1'000, 3'600'000});
  // 32 << 20 is 33,554,432, both default and maximum, so a file can only lower this limit.
  rules.push_back({"download.max_bytes", Type::WholeNumber, true, "", 32 << 20, 1024, 32 << 20});
  return rules;
}

const SettingRule& ruleFor(std::string_view key) {
  for (const SettingRule& rule : gameSettingsFormat()) {
    if (rule.key == key) return rule;
  }
  throw std::logic_error("no settings rule for " + std::string(key));
}

bool isHexDigest(const std::string& text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

void checkRule(const Settings& s, const SettingRule& rule) {
  if (rule.optional && !s.has(rule.key)) return;
  switch (rule.type) {
    case Type::Text:
      // The text itself is dropped; the call is made for the exception on a missing key or another
      // type.
      s.string(rule.key);
      return;
    case Type::Digest:
      if (!isHexDigest(s.string(rule.key)))
        throw SettingsError(s.source(), rule.key, "is not a SHA-256 digest (64 lower-case hex digits)");
      return;
    case Type::WholeNumber: {
      double v = s.number(rule.key);
      // The range test is negated so that a NaN, which fails every comparison, would be refused
      // too; floor() then refuses fractions such as 1024.5.
      if (!(v >= static_cast<double>(rule.min) && v <= static_cast<double>(rule.max)) || v != std::floor(v)) {
        throw SettingsError(
            s.source(), rule.key,
            "must be a whole number from " + std::to_string(rule.min) + " to " + std::to_string(rule.max));
      }
      return;
    }
  }
}

}  // namespace

const std::vector<SettingRule>& gameSettingsFormat() {
  static const std::vector<SettingRule> format = makeFormat();
  return format;
}

void checkGameSettings(const Settings& settings) {
  for (const SettingRule& rule : gameSettingsFormat()) checkRule(settings, rule);
}

std::string gameSettingText(const Settings* settings, std::string_view key) {
  const SettingRule& rule = ruleFor(key);
  return settings && settings->has(key) ? settings->string(key) : rule.defaultText;
}

int64_t gameSettingNumber(const Settings* settings, std::string_view key) {
  const SettingRule& rule = ruleFor(key);
  if (!settings || !settings->has(key)) return rule.defaultNumber;
  checkRule(*settings, rule);  // the range is checked before the conversion, whoever loaded them
  return static_cast<int64_t>(settings->number(key));
}

}  // namespace velmora

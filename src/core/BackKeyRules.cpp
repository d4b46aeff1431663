#include "core/BackKeyRules.h"

#include <algorithm>
#include <utility>

namespace game {

BackKeyRules::Rule::Rule(Rank rank, Answer answer) : token_(next_++) {
  // Kept sorted, each after the last of its rank.
  const auto at =
      std::upper_bound(rules_.begin(), rules_.end(), rank, [](Rank r, const Entry& e) { return r < e.rank; });
  rules_.insert(at, Entry{token_, rank, std::move(answer)});
}

BackKeyRules::Rule::Rule(Rule&& other) noexcept : token_(std::exchange(other.token_, 0)) {}

BackKeyRules::Rule& BackKeyRules::Rule::operator=(Rule&& other) noexcept {
  if (this != &other) {
    Rule gone(std::move(*this));
    token_ = std::exchange(other.token_, 0);
  }
  return *this;
}

BackKeyRules::Rule::~Rule() {
  if (token_) std::erase_if(rules_, [t = token_](const Entry& e) { return e.token == t; });
}

bool BackKeyRules::Ask() {
  // An answer may close what keeps another rule: the chain is the one of the press, less what
  // has gone meanwhile.
  std::vector<int> chain;
  for (const Entry& e : rules_) chain.push_back(e.token);
  for (int token : chain) {
    const auto it = std::find_if(rules_.begin(), rules_.end(), [token](const Entry& e) { return e.token == token; });
    if (it == rules_.end() || !it->answer) continue;
    const Answer answer = it->answer;
    if (answer()) return true;
  }
  return false;
}

}  // namespace game

#include "puzzles/pair_match.h"

#include <string>

#include "nature/random_number.h"
#include "puzzles/puzzle_params.h"

namespace velmora {

namespace pp = puzzle_params;

namespace {
std::string cardName(int k) { return partName("s", k); }
}  // namespace

PairMatch::PairMatch(SymbolPtr symbol) : PuzzleWidget(symbol) {
  if (symbol) row_ = pp::readRow(symbol->params);
}

void PairMatch::check(const nlohmann::json& params, const ValidationContext& ctx) {
  pp::allowFamilyKeys(params, ctx, {});
  pp::refuseGate(params, ctx);
  pp::checkParts(partNames("s", kCards), ctx);
}

// Deals at once, on creation: the first faces and places stand i-th in two random orders,
// the second half reuses the faces in the same order.
void PairMatch::created() {
  auto genarr = randomNumber::generateRandom(2, 9, random());
  auto genarr1 = randomNumber::generateRandom(1, kCards, random());
  for (size_t i = 0; i < genarr1.size(); ++i) {
    int card = genarr1[i];
    int faceFrame = genarr[i % genarr.size()];
    prob_[static_cast<size_t>(card)] = faceFrame;
    sendTo(part(cardName(card)), faceFrame);
  }
  wireAll();
  for (int k = 1; k <= kCards; ++k) sendTo(part(cardName(k)), 1);
}

void PairMatch::wireAll() {
  for (int k = 1; k <= kCards; ++k) {
    if (auto card = part(cardName(k))) wire(*card, &PairMatch::press);
  }
}

void PairMatch::press(Event& e) {
  if (turningDown_) return;  // a card shown now would be turned down unwired: a soft-lock
  int k = numberIn(*e.currentTarget);
  auto card = part(cardName(k));
  if (!card || k < 1 || k > kCards) return;
  card->off(EventType::MouseDown, this, &PairMatch::press);  // the hand cursor stays
  card->gotoAndStop(face(k));
  if (!countt_) {
    st_ = k, countt_ = true;
  } else {
    countt_ = false;
    if (face(st_) != face(k)) {
      wireAll();
      turningDown_ = true;
      after(kTurnDownMs, [this] {
        for (int j = 1; j <= kCards; ++j) sendTo(part(cardName(j)), 1);
        turningDown_ = false;
      });
    }
  }
  for (int j = 1; j <= kCards; ++j) {
    auto c = part(cardName(j));
    if (!c || c->currentFrame() <= 1) return;
  }
  solveAfter(kSolveMs, [this] { runSolve(row_); });
}

}  // namespace velmora

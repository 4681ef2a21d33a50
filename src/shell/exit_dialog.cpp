/*
 * Opens the close dialog on the Back key, then exits the application on yes or fades the dialog
 * away on no. state_ lets the fade start only from a shown dialog.
 */
#include "shell/exit_dialog.h"

#include "platform/runtime.h"
#include "shell/mainclass.h"

namespace velmora {

void ExitDialog::handleKeys(Event& e) {
  if (e.key != Key::Back) return;
  // Comes before the lookups, so the key's default action is cancelled even when there is no
  // dialog to show.
  e.preventDefault();
  auto dialog = root_.child("gamesClose_mc");
  Runtime* rt = root_.runtime();
  if (!dialog || !rt) return;
  // A fade still running would go on lowering the alpha restored below.
  rt->tweens().stop(dialog.get());
  dialog->setAlpha(1);
  dialog->setVisible(true);
  dialog->setX(kShownX);
  dialog->setY(kShownY);
  if (auto yes = dialog->child("yes_btn")) yes->on(EventType::MouseDown, this, &ExitDialog::yesFunclose1);
  if (auto no = dialog->child("no_btn")) no->on(EventType::MouseDown, this, &ExitDialog::noFunclose1);
  state_ = State::Shown;
}

void ExitDialog::yesFunclose1(Event&) {
  root_.music().stopAll();
  if (auto* s = root_.services(); s && s->app) s->app->exit();
}

void ExitDialog::noFunclose1(Event&) {
  auto dialog = root_.child("gamesClose_mc");
  Runtime* rt = root_.runtime();
  // A second press on no during the fade finds FadingOut and starts no other tween.
  if (state_ != State::Shown || !dialog || !rt) return;
  state_ = State::FadingOut;
  // Held weakly, so the callback does not keep a removed dialog alive.
  std::weak_ptr<DisplayObject> weak = dialog;
  rt->tweens().tween(dialog, TweenProp::Alpha, 0, kFadeSeconds, Ease::QuadOut, root_.guard([this, weak] {
    auto d = weak.lock();
    if (!d) return;
    d->setVisible(false);
    d->setY(kParkedY);
    state_ = State::Hidden;
  }));
}

}  // namespace velmora

/*
 * Provides a shell whose methods have no effect, so that a module can call its shell at any time
 * without testing for null. The lamps and the hint button are such objects too, because the shell
 * hands them out by reference.
 */
#include "module/module.h"

namespace tid {

namespace {
class NullLamps final : public WrongLamps {
  public:
    void light(int) override {}
    void play(WrongSegment) override {}
};

class NullHint final : public HintButton {
  public:
    // The callback is discarded on return, so a hint given here never runs.
    void show(Token, std::function<void()>) override {}
    void hide() override {}
    void rest() override {}
    void blink() override {}
};

class NullShell final : public Shell {
  public:
    void showNavi() override {}
    void hideNavi() override {}
    void showPoints(int) override {}
    void f_correct(int) override {}
    void clearPoints() override {}
    void f_snd_wrong() override {}
    void showWrongs() override {}
    WrongLamps& mc_wrongs() override { return lamps_; }
    HintButton& btn_tips() override { return hint_; }
    void setNotepad(bool) override {}
    void focusKeyboard(TextField&) override {}
    void jumpFromChild(const QString&) override {}

  private:
    NullLamps lamps_;
    NullHint hint_;
};
}  // namespace

Shell& nullShell() {
    // All callers share this one instance, which is harmless because no call changes anything in
    // it.
    static NullShell shell;
    return shell;
}

}  // namespace tid

#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "module/module.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/stage.h"
#include "shell/chapter_list.h"
#include "shell/screen.h"

namespace tid {

/// The modules the shell can load, by module name (a part's `src` without its file extension).
using ModuleRegistry = std::map<QString, ModuleFactory>;

/// The file extension of a module in the chapter list.
inline constexpr const char* kModuleExtension = ".tid";

/// The program that hosts the course: the chapter list, one loaded module at a time, navigation, points,
/// trophy, countdown, the wrong-answer indicator, hint button, notepad, skip buttons, accordion and debug
/// displays. It is the `root_mc` of every module.
class CourseShell final : public Shell {
  public:
    CourseShell(Stage& stage, Audio& audio, Random& random, QString dataDir, ModuleRegistry modules);
    ~CourseShell() override;

    // What modules may ask (root_mc).
    void showNavi() override;
    void hideNavi() override;
    void showPoints(int n) override;
    void f_correct(int k) override;
    void clearPoints() override;
    void f_snd_wrong() override;
    void showWrongs() override;
    WrongLamps& mc_wrongs() override { return lamps_; }
    HintButton& btn_tips() override { return hint_; }
    void setNotepad(bool shown) override;
    void focusKeyboard(TextField& field) override;
    void jumpFromChild(const QString& address) override;

    // Navigation.
    void openKapitel(const QString& address);  // opens a part
    void goForward();                          // next
    void goBackward();                         // back: the previous part
    void indexCounter(bool forward);           // to the next or previous part
    void gotoMyFirstFrame();                   // reopens the current part at its page 1

    /// What the learner sees of the shell, for tests and the gallery.
    ShellScreen& screen() { return *screen_; }
    const ChapterList& chapters() const { return arrTot_; }
    /// The module shown now, or null.
    Module* module() const { return module_.get(); }
    PartAddress current() const { return {kapIndex_ + 1, kapChildIndex_ + 1}; }
    int countdown() const { return nCount_; }
    int pointMaximum() const { return maxnum_; }
    bool menuShown() const { return menyShown_; }
    /// The access code that shows the skip buttons.
    static QString accessCode();

  private:
    class Lamps final : public WrongLamps {
      public:
        explicit Lamps(CourseShell& s) : shell_(s) {}
        void light(int lamp) override;
        void play(WrongSegment segment) override;

      private:
        CourseShell& shell_;
    };
    class Hint final : public HintButton {
      public:
        explicit Hint(CourseShell& s) : shell_(s) {}
        void show(Token owner, std::function<void()> hint) override;
        void hide() override;
        void rest() override;
        void blink() override;
        void run();

      private:
        CourseShell& shell_;
        Token owner_;
        std::function<void()> hint_;
    };

    void startUp();
    void getXml(const QString& path);  // starts reading the chapter list
    void xmlArrived(const FileContents& file);
    void cannotStart(const QString& reason, const QString& folder);  // says why no part opens
    void startLoad(const QString& src);                              // requests a module
    void onCompleteHandler(std::unique_ptr<Module> module);          // shows the module that arrived
    void unloadModule();
    void indexSetter(PartAddress a);           // the current part's indices
    void emptyPoints();                        // clears and hides the point row and the trophy
    void emptyWrongs();                        // hides and dims the lamps
    void animatePlus();                        // the plus-sign burst
    void f_correct_cont(bool samePage);        // the second half of an award; fills the row on its page
    void countdownTick();                      // one tick of the countdown
    void wrongStop(int kind);                  // a stop of the wrong-answer indicator
    void onKeyUpHandler(int key);              // the key sequence
    void setAccordion();                       // builds the accordion
    void showHideMeny();                       // slides the accordion in or out
    void openMe(int chapter);                  // opens or closes a chapter row
    void childCliked(const QString& address);  // a part row
    void showBackToMenu();

    Stage& stage_;
    Clock& clock_;
    Audio& audio_;
    Random& random_;
    QString dataDir_;
    ModuleRegistry modules_;
    ModuleContext context_;
    Scope scope_;      // the shell's own timed work, for the whole run
    Scope partScope_;  // the open page's work: the pending load; an award fills the row only while it lives
    std::unique_ptr<ShellScreen> screen_;
    Lamps lamps_{*this};
    Hint hint_{*this};

    ChapterList arrTot_;  // the chapter list
    bool listRead_ = false;
    int kapIndex_ = 0, kapChildIndex_ = 0;  // the current chapter and part, from 0
    std::unique_ptr<Module> module_;
    std::vector<std::unique_ptr<Module>> unloaded_;  // destroyed once the handler that unloaded them returns
    Node* loadedClip_ = nullptr;                     // the module's wrapper
    QString loadedT_;                                // the current module's src
    int loadTicket_ = 0;
    int idx_bgtrans_ = 1;   // background transition counter
    bool btnbool_ = false;  // the back-to-menu button is active
    QString tmpstr_;        // letters typed toward the access code

    std::shared_ptr<Sound> snd_correct_, snd_wrong_, snd_next_;
    int maxnum_ = 0;                             // the page's maximum
    int glob_num_ = 0;                           // the count of the latest award
    static constexpr int kCountdownTicks = 100;  // one a second
    int nCount_ = kCountdownTicks;               // the countdown: the ticks left
    bool timerRunning_ = true;
    double countdownStart_ = 0;
    int keyListener_ = 0;

    struct AccChapter {
        AccordionRow row;
        double y = 0;
        Node* childs = nullptr;  // the part rows ("accChilds")
        double childsHeight = 0;
    };
    std::vector<AccChapter> arrAccTop_;  // the accordion's chapters
    int lastClicked_ = -1;               // the open chapter row
    Node* childToShow_ = nullptr;        // the current part-row container
    bool menyShown_ = false;             // the accordion is slid in
};

}  // namespace tid

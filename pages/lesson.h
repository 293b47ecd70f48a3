#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "module/module.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/node.h"
#include "platform/random.h"
#include "platform/stage.h"

namespace tid {

class LessonModule;

/// One page of a lesson: one exercise. A page owns everything it starts: its display objects (under
/// `root()`), its tweens, delayed calls, frame callbacks and sound-end listeners (through `scope()`), and
/// the hint it gives the shell. Leaving the page ends them all.
class Page {
  public:
    explicit Page(LessonModule& module);
    virtual ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    /// The page's entry towards the shell, after its set-up: the kind's shell calls (showPoints, hint,
    /// notepad, ...). `root_mc` is bound and the navigation hidden before it runs.
    virtual void enter() {}
    /// The kind's start, after the entry (the first question, the first play).
    virtual void start() {}

    Node& root() const { return *root_; }
    Scope& scope() { return scope_; }
    Shell& root_mc() const;
    Stage& stage() const;
    Clock& clock() const;
    Audio& audio() const;
    Random& random() const;
    LessonModule& module() const { return module_; }
    /// The page input lock: pointer input to every object of the module.
    void setListeners();
    void killListeners();
    /// Ends everything the page runs: its timed work and its clips. The page does nothing more.
    void halt();
    /// Loads a recording by its path under assets/.
    std::shared_ptr<Sound> sound(const QString& assetPath) const;
    /// Plays a sound that the page owns: leaving or halting the page stops it.
    std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound);
    /// Stops every sound the page has started.
    void stopSounds();

  private:
    LessonModule& module_;
    Node* root_;
    Scope scope_;
    std::vector<std::weak_ptr<Channel>> channels_;  // the sounds it started
};

using PageFactory = std::function<std::unique_ptr<Page>(LessonModule&)>;

/// A lesson module: a timeline of pages. Page 1 is set up as soon as the module is made; a later page
/// is made when the shell's next moves on, and the page before it goes with everything it owns.
class LessonModule final : public Module {
  public:
    LessonModule(ModuleContext& context, QString name, std::vector<PageFactory> pages);
    ~LessonModule() override;

    Node& root() override { return *root_; }
    int pageCount() const override { return int(factories_.size()); }
    int currentPage() const override { return page_; }
    void attach(Shell& shell) override;
    void nextPage() override;
    void halt() override;

    const QString& name() const { return name_; }
    Page* page() const { return current_.get(); }
    Shell& root_mc() const { return *root_mc_; }
    ModuleContext& context() { return context_; }
    /// Pointer input to every object of the module.
    void setInput(bool on);
    bool input() const { return root_->mouseChildren(); }

  private:
    void enterCurrent();

    ModuleContext context_;
    QString name_;
    std::vector<PageFactory> factories_;
    std::unique_ptr<Node> root_;
    Shell* root_mc_ = &nullShell();  // names the module's own do-nothing shell until bound
    int page_ = 1;
    std::unique_ptr<Page> current_;
    std::vector<std::unique_ptr<Page>> left_;  // pages left, destroyed once the handler that left returns
    Scope scope_;
};

}  // namespace tid

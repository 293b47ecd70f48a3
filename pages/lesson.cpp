#include "pages/lesson.h"

#include <QGraphicsScene>

#include "platform/clip.h"

namespace tid {

Page::Page(LessonModule& module)
    : module_(module), root_(module.root().make<Node>()), scope_(module.context().clock) {}

Page::~Page() {
    stopSounds();
    delete root_;
}

Shell& Page::root_mc() const { return module_.root_mc(); }
Stage& Page::stage() const { return module_.context().stage; }
Clock& Page::clock() const { return module_.context().clock; }
Audio& Page::audio() const { return module_.context().audio; }
Random& Page::random() const { return module_.context().random; }
void Page::setListeners() { module_.setInput(true); }
void Page::killListeners() { module_.setInput(false); }

namespace {
void stopClips(Node& n) {
    if (auto* clip = dynamic_cast<Clip*>(&n)) clip->stop();
    for (Node* c : n.childNodes()) stopClips(*c);
}
}  // namespace

void Page::halt() {
    // Nothing of the page keeps the pointer or the keyboard focus, and its on-screen keyboard goes away.
    stage().release(*root_);
    scope_.reset();
    stopSounds();
    stopClips(*root_);
}

std::shared_ptr<Channel> Page::play(const std::shared_ptr<Sound>& sound) {
    std::erase_if(channels_, [](const auto& c) { return c.expired(); });
    auto channel = audio().play(sound);
    channels_.push_back(channel);
    return channel;
}

void Page::stopSounds() {
    for (const auto& c : channels_)
        if (auto channel = c.lock()) channel->stop();
    channels_.clear();
}

std::shared_ptr<Sound> Page::sound(const QString& assetPath) const {
    return audio().load(QStringLiteral("assets/") + assetPath);
}

LessonModule::LessonModule(ModuleContext& context, QString name, std::vector<PageFactory> pages)
    : context_(context),
      name_(std::move(name)),
      factories_(std::move(pages)),
      root_(std::make_unique<Node>()),
      scope_(context.clock) {
    // Page 1 is set up at once; its entry waits for the shell.
    if (!factories_.empty()) current_ = factories_.front()(*this);
}

LessonModule::~LessonModule() {
    // The pages go before the root they draw in.
    left_.clear();
    current_.reset();
}

void LessonModule::setInput(bool on) {
    root_->setMouseChildren(on);
    root_->setMouseEnabled(on);
}

void LessonModule::attach(Shell& shell) {
    // Bound to the shell, the navigation hidden.
    root_mc_ = &shell;
    root_mc_->hideNavi();
    if (current_) {
        current_->enter();
        current_->start();
    }
}

void LessonModule::nextPage() {
    if (page_ >= pageCount()) return;
    if (current_) {
        current_->halt();
        current_->root().setVisible(false);
        left_.push_back(std::move(current_));
        scope_.after(0, [this] { left_.clear(); });
    }
    ++page_;
    // Every page starts with input on, whatever the page before left it at.
    setInput(true);
    current_ = factories_[page_ - 1](*this);
    enterCurrent();
}

void LessonModule::enterCurrent() {
    root_mc_->hideNavi();
    current_->enter();
    current_->start();
}

void LessonModule::halt() {
    if (current_) {
        current_->halt();
        left_.push_back(std::move(current_));
    }
}

}  // namespace tid

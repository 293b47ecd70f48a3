#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/course.h"
#include "platform/node.h"
#include "platform/stage.h"
#include "shell/menu/menu_module.h"
#include "shell/shell.h"

namespace tid::test {

/// A small lesson module: `pages` pages, each with one button that records its presses.
class StandIn final : public Module {
  public:
    StandIn(ModuleContext& c, QString name, int pages)
        : name_(std::move(name)), pages_(pages), root_(new Node) {
        button = root_->make<Rect>(QRectF(300, 500, 200, 100), Qt::gray);
        button->setDecor(false);
        button->on(PointerType::Click, [this](PointerEvent&) { ++presses; });
        (void)c;
        alive() += 1;
    }
    ~StandIn() override {
        alive() -= 1;
        delete root_;
    }
    Node& root() override { return *root_; }
    int pageCount() const override { return pages_; }
    int currentPage() const override { return page_; }
    void attach(Shell& shell) override {
        shell_ = &shell;
        shell.hideNavi();
    }
    void nextPage() override {
        ++page_;
        shell_->hideNavi();
    }
    void halt() override { halted = true; }
    Shell& shell() { return *shell_; }
    const QString& name() const { return name_; }

    Rect* button;
    int presses = 0;
    bool halted = false;
    static int& alive() {
        static int n = 0;
        return n;
    }

  private:
    QString name_;
    int pages_;
    int page_ = 1;
    Node* root_;
    Shell* shell_ = &nullShell();
};

/// The module names of the shipped chapter list (each part's `src` without its extension), in its order.
inline std::vector<QString> shippedModules() {
    QFile f(QString::fromUtf8(TID_DATA) + QStringLiteral("/parts.xml"));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the shipped parts.xml cannot be read";
        return {};
    }
    ListProblem problem;
    const auto list = parseChapterList(f.readAll(), &problem);
    if (!list) {
        ADD_FAILURE() << "the shipped parts.xml: " << problem.why.toStdString();
        return {};
    }
    std::vector<QString> names;
    for (const ChapterEntry& chapter : *list)
        for (const PartEntry& part : chapter.parts) {
            QString name = part.src;
            if (name.endsWith(QLatin1String(kModuleExtension))) name.chop(int(qstrlen(kModuleExtension)));
            names.push_back(name);
        }
    return names;
}

/// Every module of the shipped chapter list as a three-page stand-in; the menu is the real one unless
/// `standInMenu`.
inline ModuleRegistry standIns(bool standInMenu = false) {
    ModuleRegistry r;
    for (const QString& name : shippedModules())
        r[name] = [name](ModuleContext& c) { return std::make_unique<StandIn>(c, name, 3); };
    if (!standInMenu)
        r[QStringLiteral("meny")] = [](ModuleContext& c) { return std::make_unique<MenuModule>(c); };
    return r;
}

/// The shell on a stepped clock with no sound device, driven by pointer and keys.
class ShellHarness : public ::testing::Test {
  protected:
    void start(ModuleRegistry modules = standIns(), QString dataDir = QString::fromUtf8(TID_DATA)) {
        shell = std::make_unique<CourseShell>(stage, audio, random, std::move(dataDir), std::move(modules));
    }
    void startAndSettle() {
        start();
        clock.run(1.5);
    }
    void tap(Node& n) {
        ASSERT_TRUE(shown(n)) << "tapping a hidden " << n.name().toStdString();
        const QPointF p = n.stageBounds().center();
        stage.pointerDown(p);
        stage.pointerUp(p);
        clock.run(0.05);
    }
    static bool shown(const Node& n) { return n.isVisible() && n.scene(); }
    /// The stand-in shown now. A test that finds none shown fails there and goes no further.
    StandIn* standIn() const {
        auto* shown = dynamic_cast<StandIn*>(shell->module());
        if (!shown) throw std::runtime_error("no stand-in module is shown");
        return shown;
    }
    MenuModule* menu() const { return dynamic_cast<MenuModule*>(shell->module()); }
    QString at() const { return shell->current().text(); }
    /// Next, as the navigation bar's next button does it.
    void next() { tap(*shell->screen().btn_secret); }
    void back() { tap(*shell->screen().btn_secretback); }
    QStringList heard() { return audio.takeStarted(); }

    Clock clock;
    Stage stage{clock};
    Audio audio{clock, QString::fromUtf8(TID_DATA)};
    Random random{7};
    std::unique_ptr<CourseShell> shell;
};

}  // namespace tid::test

#pragma once

#include <array>
#include <memory>

#include "art/looks.h"
#include "module/module.h"
#include "platform/clip.h"

namespace tid {

/// An information page of the menu: a clip that rests closed at frame 1, plays its opening run and stops
/// at its open frame, where its close button becomes live.
class InfoPage : public Clip {
  public:
    /// `openFrame` 13 with a further stop at 14 for the table of contents, 18 for the other pages.
    InfoPage(Clock& clock, int openFrame, bool secondStop, const QString& title, QRectF box,
             Node* parent = nullptr);

    Rect* btn_closepop = nullptr;  // close button
    Node* body = nullptr;          // where the page's content goes
    /// Runs when the open frame is reached: attaches the page's handlers, once.
    std::function<void()> onOpen;

  private:
    void draw(int frame);
    int openFrame_;
    Node* sheet_ = nullptr;
};

/// The main menu (`meny`, part "1.1"): ten chapter buttons and an info panel with three information pages.
class MenuModule final : public Module {
  public:
    explicit MenuModule(ModuleContext& context);
    ~MenuModule() override;

    Node& root() override { return *root_; }
    int pageCount() const override { return 1; }
    int currentPage() const override { return 1; }
    void attach(Shell& shell) override;
    void nextPage() override {}
    void halt() override;

    std::array<Rect*, 10> btn{};         // btn_1 .. btn_10, chapter buttons
    Rect* btn_info = nullptr;            // shows the info panel
    Node* mc_info = nullptr;             // info panel
    Rect* info_btn_innehall = nullptr;   // the panel's contents button
    Rect* info_btn_omatt = nullptr;      // the panel's about-working button
    Rect* info_btn_omvuk = nullptr;      // the panel's about-the-course button
    Rect* info_btn_closepop = nullptr;   // the panel's close button
    InfoPage* mc_innehall = nullptr;     // table of contents
    InfoPage* mc_omatt = nullptr;        // about working with the material
    InfoPage* mc_omvuk = nullptr;        // about the course
    InfoPage* omatt_innehall = nullptr;  // the contents inside the about-working page
    Rect* omatt_btn_innehall = nullptr;  // its contents button

  private:
    void build();
    std::unique_ptr<Node> root_;
    Shell* root_mc_ = &nullShell();  // the shell, once the module is on its display
    Clock& clock_;
};

}  // namespace tid

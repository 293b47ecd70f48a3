// An empty window of the course's size, for tid-bench: how long Qt alone takes to show a first frame. It
// says "first frame" on standard error once the window has been drawn, and runs until it is ended.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class EmptyWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        if (drawn_) return;
        drawn_ = true;
        std::fprintf(stderr, "first frame\n");
        std::fflush(stderr);
    }

  private:
    bool drawn_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EmptyWindow window;
    window.resize(800, 1280);
    window.show();
    return app.exec();
}

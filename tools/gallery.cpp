// tid-gallery DIR [WIDTHxHEIGHT]: writes every screen of the course as DIR/<address>-<page>.png, at the
// stage's 800×1280 or as a window of the given size shows it (the stage scaled to fit and centred, the
// margins in the background colour). It fails when a part opens no lesson or the test learner cannot
// solve a page.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QSize>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/course.h"
#include "app/stage_view.h"
#include "art/palette.h"
#include "pages/lesson.h"
#include "platform/data_dir.h"
#include "shell/menu/menu_module.h"
#include "tools/learner/learner.h"

namespace {

// The window's size, or an empty size for the stage's own.
QSize window;

QImage shot(tid::Stage& stage) {
    if (window.isEmpty()) return stage.render();
    // Drawn as the window draws it.
    const double k = tid::StageView::fitScale(window);
    QImage img(window, QImage::Format_ARGB32_Premultiplied);
    img.fill(tid::palette::paper);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.translate(window.width() / 2.0, window.height() / 2.0);
    p.scale(k, k);
    p.translate(-tid::Stage::kWidth / 2, -tid::Stage::kHeight / 2);
    const QRectF stageRect(0, 0, tid::Stage::kWidth, tid::Stage::kHeight);
    stage.scene().render(&p, stageRect, stageRect);
    tid::StageView::paintMargins(p, p.transform().inverted().mapRect(QRectF(QPointF(), QSizeF(window))));
    return img;
}

bool save(tid::Course& c, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!shot(c.stage).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawn off-screen: no display server is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3) {
        const QStringList wh = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
        if (wh.size() == 2) window = QSize(wh[0].toInt(), wh[1].toInt());
    }
    if ((argc != 2 && argc != 3) || (argc == 3 && window.isEmpty())) {
        std::fprintf(stderr, "usage: tid-gallery DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    tid::Course c(tid::findDataDir(), nullptr, 1);
    c.clock.run(2.0);
    auto* menu = dynamic_cast<tid::MenuModule*>(c.shell->module());
    if (!menu) {
        std::fprintf(stderr, "the main menu did not open\n");
        return 1;
    }
    bool ok = save(c, dir, QStringLiteral("1.1-1"));
    // The information panel and its three pages, each opened as the learner opens it.
    auto tap = [&](tid::Node& n) {
        const QPointF p = n.stageBounds().center();
        c.stage.pointerDown(p);
        c.stage.pointerUp(p);
        c.clock.run(1.0);
    };
    tap(*menu->btn_info);
    ok &= save(c, dir, QStringLiteral("1.1-1-info"));
    tap(*menu->info_btn_innehall);
    ok &= save(c, dir, QStringLiteral("1.1-1-innehall"));
    tap(*menu->mc_innehall->btn_closepop);
    tap(*menu->info_btn_omatt);
    ok &= save(c, dir, QStringLiteral("1.1-1-omatt"));
    tap(*menu->omatt_btn_innehall);
    ok &= save(c, dir, QStringLiteral("1.1-1-omatt-innehall"));
    tap(*menu->mc_omatt->btn_closepop);
    tap(*menu->mc_omatt->btn_closepop);
    tap(*menu->info_btn_omvuk);
    ok &= save(c, dir, QStringLiteral("1.1-1-omvuk"));
    tap(*menu->info_btn_innehall);  // over the page left open
    ok &= save(c, dir, QStringLiteral("1.1-1-omvuk-innehall"));
    tap(*menu->mc_innehall->btn_closepop);
    tap(*menu->mc_omvuk->btn_closepop);
    tap(*menu->info_btn_closepop);
    // The chapter list, slid in with one chapter open.
    tid::ShellScreen& screen = c.shell->screen();
    tap(*screen.btn_meny);
    std::vector<tid::Node*> rows;
    for (tid::Node* n : screen.myAcc->childNodes())
        if (n->name().isEmpty()) rows.push_back(n);
    std::sort(rows.begin(), rows.end(), [](tid::Node* a, tid::Node* b) { return a->y() < b->y(); });
    if (rows.size() > 5) tap(*rows[5]);
    ok &= save(c, dir, QStringLiteral("1.1-1-kapitel"));
    if (rows.size() > 5) tap(*rows[5]);
    tap(*screen.btn_meny);

    // Every page of every built lesson, at entry and once the learner has solved it, reached as the
    // learner reaches it: by next, from the main menu on.
    tid::Learner learner(c.stage, c.audio, *c.shell, QString::fromUtf8(TID_RECORDINGS));
    int parts = 0;
    for (const auto& chapter : c.shell->chapters()) parts += int(chapter.parts.size());
    for (int opened = 1; opened < parts; ++opened) {
        c.shell->goForward();
        c.clock.run(2.0);  // past the plus signs of the award before
        auto* lesson = dynamic_cast<tid::LessonModule*>(c.shell->module());
        const QString address = c.shell->current().text();
        if (!lesson) {
            std::fprintf(stderr, "%s: no lesson opened\n", qPrintable(address));
            ok = false;
            continue;
        }
        for (int page = 1;; ++page) {
            const QString name = QStringLiteral("%1-%2").arg(address).arg(page);
            ok &= save(c, dir, name);
            if (learner.solvePage()) {
                c.clock.run(0.8);
                ok &= save(c, dir, name + QStringLiteral("-solved"));
            } else {
                std::fprintf(stderr, "%s: the learner could not solve it\n", qPrintable(name));
                ok = false;
            }
            if (page == lesson->pageCount()) break;
            c.shell->goForward();
            c.clock.run(2.0);
        }
    }
    return ok ? 0 : 1;
}

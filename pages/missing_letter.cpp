#include "pages/missing_letter.h"

#include <QFontMetricsF>

#include <algorithm>
#include <numeric>

#include "art/grids.h"
#include "art/palette.h"
#include "pages/problems.h"

namespace tid {

namespace pal = palette;

namespace {

constexpr double kSentenceSize = 44;  // the written sentence and the typed letter
constexpr double kBoxW = 76, kBoxH = 84;
constexpr double kInset = 15;  // from the box's left edge to the input
constexpr double kInputW = kBoxW - 2 * kInset;
constexpr double kPostGap = 5;     // from the box's right edge to the text after the gap
constexpr double kMarkReach = 12;  // a judged box's mark reaches this far beyond it
constexpr double kFadeOut = 0.6;
constexpr HintTiming kHintTiming{.inDelay = 0.5, .outDelay = 3, .fade = 0.5};

// Where the parts of the page stand, by form: everything above the middle of the stage, clear of an
// on-screen keyboard.
struct Places {
    QRectF picture;
    QPointF speaker;
    double boxTop;
};
// The picture leaves a spacing unit of room above the hint, which shows above the box.
constexpr QRectF kPictureBox(276, look::kContentTop, 248, 186);
const Places kSentencePlaces{kPictureBox, {kPictureBox.right() + 76, kPictureBox.center().y()}, 546};
const Places kWordPlaces{{}, {400, look::kContentTop + 50}, look::kContentTop + 200};

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

QString typableLetters(MissingLetter::Form form) {
    QString lower = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzåäö");
    if (form == MissingLetter::Form::LowerCaseOnly) return lower;
    QString both;
    for (QChar c : lower) both += QString(c) + c.toUpper();
    return both;
}

MissingLetterPage::MissingLetterPage(LessonModule& module, MissingLetter settings)
    : Page(module),
      settings_(std::move(settings)),
      lowerCaseOnly_(settings_.form == MissingLetter::Form::LowerCaseOnly),
      numtxt_(settings_.items.size(), 0) {
    instruction(root(), settings_.instruction);
    boxW_ = kBoxW;
    const Places& at = lowerCaseOnly_ ? kWordPlaces : kSentencePlaces;
    mc_area_ = root().make<Node>();

    auto sentenceText = [this] {
        auto* t = root().make<Text>(QString(), kSentenceSize, pal::ink);
        t->setBold(true);
        return t;
    };
    txt_pre_ = sentenceText();
    txt_post_ = sentenceText();

    bgtext_ = root().make<Painted>(
        QRectF(0, -kMarkReach, kBoxW + kMarkReach, kBoxH + kMarkReach),
        [this](QPainter& p, const QRectF&) { look::paintInputBox(p, QRectF(0, 0, boxW_, kBoxH), boxLook_); });
    bgtext_->setY(at.boxTop);
    bgtext_->setZValue(txt_pre_->zValue() - 0.5);  // a box drawn round the solved word lies under it
    // A tap on the box brings the keyboard back, should the learner have put it away.
    bgtext_->on(PointerType::Click, [this](PointerEvent&) { requestKeyboard(); });

    txt_str_ = root().make<TextField>(kInputW, kSentenceSize, pal::ink);
    txt_str_->setAlign(Align::Center);
    txt_str_->label().setBold(true);
    txt_str_->setMouseEnabled(false);  // the box under it takes the tap
    txt_str_->setRestrict(typableLetters(settings_.form));
    txt_str_->setY(at.boxTop + (kBoxH - txt_str_->label().box().height()) / 2);
    txt_str_->onChange = [this] { redrawTyped(); };
    txt_str_->onKey = [this](int key) {
        if (isEnter(key)) gotoVisaFeedback();
    };

    auto dashRow = [this, &at](const int& count, QColor color) {
        auto* row = root().make<Painted>(
            QRectF(0, 0, kInputW, 10),
            [&count, color](QPainter& p, const QRectF& b) { look::paintDashes(p, b, count, color); });
        row->setY(at.boxTop + kBoxH - 20);
        row->setMouseEnabled(false);
        return row;
    };
    txt_hints_ = dashRow(hintCount_, pal::line);
    txt_hintsblack_ = dashRow(typedCount_, pal::ink);

    txt_tips_ = root().make<Text>(QString(), kSentenceSize, pal::primaryDark);
    txt_tips_->setBold(true);
    txt_tips_->setWidth(kInputW);
    txt_tips_->setAlign(Align::Center);
    constexpr double tipPad = 8;
    txt_tips_->setPlate(pal::accentSoft, tipPad);
    // Its plate ends clear of the mark of a judged box.
    txt_tips_->setY(at.boxTop - kMarkReach - tipPad - 2 - txt_tips_->box().height());
    txt_tips_->setOpacity(0);
    txt_tips_->setVisible(false);

    mc_sounder_ = std::make_unique<SpeakerButton>(root(), at.speaker, 80);
    mc_sounder_->wireHover();
    mc_sounder_->bg().on(PointerType::Click, [this](PointerEvent&) { funkspelaljud(); });

    if (lowerCaseOnly_) {
        mc_ok_ = std::make_unique<OkButton>(root(), QRectF(340, at.boxTop + kBoxH + 40, 120, 64));
        // The sign submits the typed letter as Enter does.
        mc_ok_->onClick([this] { gotoVisaFeedback(); });
        mc_ok_->setVisible(false);
    }
    for (const GapItem& item : settings_.items) sounds_.push_back(sound(item.file));
}

void MissingLetterPage::enter() {
    // The keyboard, the point row and this page's hint.
    requestKeyboard();
    root_mc().showPoints(int(settings_.items.size()));
    root_mc().btn_tips().show(scope().token(), [this] { showhint(); });
}

void MissingLetterPage::start() {
    spelordning_ = 0;
    if (settings_.items.empty()) return;
    open_ = true;
    genword();
    funkspelaljud();
}

void MissingLetterPage::requestKeyboard() {
    if (!ended()) root_mc().focusKeyboard(*txt_str_);
}

void MissingLetterPage::genword() {
    txt_str_->setMaxChars(int(current().letter.size()));
    hintCount_ = int(current().letter.size());
    txt_hints_->refresh();
}

void MissingLetterPage::funkspelaljud() {
    const GapItem& item = current();
    requestKeyboard();
    txt_str_->setMaxChars(int(item.letter.size()));
    prompt_.play(sounds_[spelordning_], [this] { onSoundComplete(); });
    if (!lowerCaseOnly_ && item.picture != shownPicture_) {
        delete imgcard_;
        imgcard_ = nullptr;
        shownPicture_ = item.picture;
        if (!item.picture.isEmpty())
            imgcard_ = mc_area_->make<Picture>(look::picture(item.picture), kSentencePlaces.picture);
    }
    txt_pre_->setText(item.pre);
    txt_post_->setText(item.post);
    mc_sounder_->activate();
    layout();
}

void MissingLetterPage::onSoundComplete() { mc_sounder_->idle(); }

void MissingLetterPage::layout() {
    const double y = bgtext_->y() + (kBoxH - txt_pre_->box().height()) / 2;
    txt_pre_->setY(y);
    txt_post_->setY(y);
    txt_str_->setAlign(Align::Center);
    const double w = txt_pre_->box().width();
    // The lower-case form keeps the gap in one place, and the text before it ends where the box begins;
    // the sentences' row is centred on the stage, laid out from the width of the text before the gap.
    const double rowW = w + kBoxW + kPostGap + txt_post_->box().width();
    const double inputX =
        lowerCaseOnly_ ? Stage::kWidth / 2 - kBoxW / 2 + kInset : (Stage::kWidth - rowW) / 2 + w + kInset;
    txt_str_->setX(inputX);
    txt_pre_->setX(inputX - (w + kInset));
    setBoxSpan(inputX - kInset, kBoxW);
    txt_post_->setX(bgtext_->x() + kBoxW + kPostGap);
    for (Node* n :
         {static_cast<Node*>(txt_tips_), static_cast<Node*>(txt_hints_), static_cast<Node*>(txt_hintsblack_)})
        n->setX(inputX);
}

void MissingLetterPage::joinWord() {
    const double letterW = QFontMetricsF(txt_str_->label().font()).horizontalAdvance(current().letter);
    // A sentence stands centred again; a word of the lower-case form keeps its start.
    if (!lowerCaseOnly_)
        txt_pre_->setX((Stage::kWidth - txt_pre_->box().width() - letterW - txt_post_->box().width()) / 2);
    const double preRight = txt_pre_->x() + txt_pre_->box().width();
    txt_str_->setAlign(Align::Left);
    txt_str_->setX(preRight);
    txt_post_->setX(preRight + letterW);
    // The box, in its right look, goes round the whole word.
    const double left = txt_pre_->x() - kInset;
    setBoxSpan(left, txt_post_->x() + txt_post_->box().width() + kInset - left);
    // The dashes belong to the gap, which has closed.
    txt_hints_->setVisible(false);
    txt_hintsblack_->setVisible(false);
}

void MissingLetterPage::setBoxSpan(double left, double width) {
    boxW_ = width;
    bgtext_->setBox(QRectF(0, -kMarkReach, boxW_ + kMarkReach, kBoxH + kMarkReach));
    bgtext_->setX(left);
}

void MissingLetterPage::setBoxLook(look::InputLook look) {
    boxLook_ = look;
    bgtext_->refresh();
}

void MissingLetterPage::redrawTyped() {
    typedCount_ = int(txt_str_->text().size());
    txt_hintsblack_->refresh();
    // The OK sign shows while the item takes an answer and a letter is typed.
    if (mc_ok_) mc_ok_->setVisible(open_ && !ended() && typedCount_ >= int(current().letter.size()));
}

void MissingLetterPage::gotoVisaFeedback() {
    if (!open_) return;
    const QString typed = txt_str_->text();
    // The letter already judged wrong is not judged again while the box says so.
    if (boxLook_ == look::InputLook::Wrong && typed == judgedWrong_) return;
    // An answer ends whatever the one before it queued.
    answer_.reset();
    if (typed == current().letter) {
        open_ = false;
        setBoxLook(look::InputLook::Right);
        joinWord();
        redrawTyped();
        numtxt_[spelordning_] = 1;
        answer_.after(2.0, [this] { animeraBort(); });
        totalpoang_ = std::accumulate(numtxt_.begin(), numtxt_.end(), 0);
        root_mc().f_correct(totalpoang_);
    } else {
        setBoxLook(look::InputLook::Wrong);
        judgedWrong_ = typed;
        root_mc().f_snd_wrong();
        answer_.after(2.0, [this] { animateSammaFraga(); });
    }
    if (ended()) {
        // The last item is right: the page takes no more answers and puts the keyboard away.
        root_mc().showNavi();
        for (Node* n : {static_cast<Node*>(bgtext_), static_cast<Node*>(txt_hintsblack_),
                        static_cast<Node*>(txt_tips_), &mc_sounder_->root()})
            n->setVisible(false);
        root_mc().btn_tips().hide();
        if (mc_ok_) mc_ok_->setVisible(false);
        stage().release(*txt_str_);
    }
}

void MissingLetterPage::animeraBort() {
    txt_str_->setText(QString());
    txt_pre_->setText(QString());
    txt_post_->setText(QString());
    hintCount_ = typedCount_ = 0;
    txt_hints_->refresh();
    txt_hintsblack_->refresh();
    for (Node* n : {&mc_sounder_->root(), static_cast<Node*>(bgtext_), mc_area_})
        scope().tween(*n, kFadeOut, TweenTo{.alpha = 0.0});
    answer_.after(1.0, [this] { initieraNextRound(); });
}

void MissingLetterPage::initieraNextRound() {
    ++spelordning_;
    if (ended()) {
        for (Node* n : {static_cast<Node*>(txt_str_), static_cast<Node*>(txt_hints_),
                        static_cast<Node*>(txt_hintsblack_)})
            n->setVisible(false);
        return;
    }
    setBoxLook(look::InputLook::Neutral);
    open_ = true;
    genword();
    redrawTyped();
    mc_sounder_->root().setOpacity(1);
    for (Node* n : {static_cast<Node*>(bgtext_), mc_area_})
        scope().tween(*n, kFadeOut, TweenTo{.alpha = 1.0});
    for (Node* n :
         {static_cast<Node*>(txt_str_), static_cast<Node*>(txt_hints_), static_cast<Node*>(txt_hintsblack_)})
        n->setVisible(true);
    funkspelaljud();
}

void MissingLetterPage::animateSammaFraga() {
    if (ended()) return;
    setBoxLook(look::InputLook::Neutral);
    txt_str_->setText(QString());
    redrawTyped();
    requestKeyboard();
}

void MissingLetterPage::showhint() {
    if (ended()) return;
    root_mc().btn_tips().rest();
    txt_tips_->setText(current().letter);
    fadeHint(*this, *txt_tips_, kHintTiming);
    if (lowerCaseOnly_)
        stage().setFocus(txt_str_, false);
    else
        requestKeyboard();
}

std::unique_ptr<Page> makePage(LessonModule& module, const MissingLetter& settings) {
    return std::make_unique<MissingLetterPage>(module, settings);
}

std::vector<QString> recordings(const MissingLetter& s) {
    std::vector<QString> out;
    for (const GapItem& item : s.items) out.push_back(item.file);
    return out;
}

QStringList check(const MissingLetter& settings) {
    Problems out;
    needSome(out, settings.items.size(), "items");
    fitPoints(out, settings.items.size());
    const QString typable = typableLetters(settings.form);
    for (std::size_t k = 0; k < settings.items.size(); ++k) {
        const QString& letter = settings.items[k].letter;
        if (letter.size() != 1)
            out << QStringLiteral("item %1 leaves out \"%2\": a gap holds one letter").arg(k + 1).arg(letter);
        else if (!typable.contains(letter))
            out << QStringLiteral("item %1 leaves out \"%2\", which cannot be typed").arg(k + 1).arg(letter);
    }
    return out;
}

}  // namespace tid

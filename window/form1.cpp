// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "form1.h"

#include "appearance.h"
#include "hole_grid.h"
#include "layout.h"
#include "picture.h"
#include "reader_cues.h"
#include "ticker.h"
#include "wrapping_button.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace pippanook {

namespace {

QRect toQRect(PixelRect r)
{
    return {r.x, r.y, r.width, r.height};
}

QLabel *makeLabel(const LabelPlace &place, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(place.name);
    label->setGeometry(toQRect(place.place.inPixels()));
    label->setAutoFillBackground(true);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | (place.alignment == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
    return label;
}

void styleFinalPanel(QLabel *label)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, Qt::red);
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
}

} // namespace

Form1::Form1(RandomSource random, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      game_(std::move(random))
{
    setWindowTitle(QStringLiteral("Pippanook"));
    setWindowIcon(QIcon(QPixmap::fromImage(builtInPicture(u"squirrel-icon"))));
    setFixedSize(toQRect(ClientArea.inPixels()).size());
    setCursor(Qt::CrossCursor);

    // Children stack in the order they are made: the holes at the bottom,
    // then the squirrel, the labels, and the button on top.
    for (int k = 0; k < HoleCount; ++k) {
        auto *image = holes_[k] = new Picture(QStringLiteral("hole"), this);
        image->setObjectName(QStringLiteral("Image%1").arg(k + 1));
        image->move(pixels(HolePositions[k].left), pixels(HolePositions[k].top));
        image->setAccessibleName(QStringLiteral("Hole %1").arg(k + 1));
    }
    image10_ = new Picture(QStringLiteral("squirrel"), this);
    image10_->setObjectName(QStringLiteral("Image10"));
    image10_->setAccessibleName(QStringLiteral("Squirrel"));

    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i] = makeLabel(LabelPlaces[i], this);
    styleFinalPanel(label(LabelRole::FinalPanel));
    for (std::size_t i = 0; i < labels_.size(); ++i)
        for (std::size_t h = 0; h < labels_.size(); ++h)
            if (LabelPlaces[i].heading == LabelPlaces[h].props)
                labels_[h]->setBuddy(labels_[i]);

    auto *button = new WrappingButton(QString::fromUtf8(Command1Caption), this);
    button->setObjectName(QStringLiteral("Command1"));
    button->setGeometry(toQRect(Command1Place.inPixels()));
    button->setAutoDefault(true); // Enter presses it as well as Space
    command1_ = button;
    connect(command1_, &QPushButton::clicked, this, &Form1::Command1_Click);

    timer1_ = new Ticker(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &Ticker::timeout, this, &Form1::Timer1_Timer);

    cues_.emplace(*this, *command1_, *label(LabelRole::SquirrelsLeft), *label(LabelRole::PercentHeading),
                  *label(LabelRole::Percent), *label(LabelRole::FinalPanel));
    keys_.emplace(*command1_);
    // Each key and press meets the window's filter first, whichever control
    // it goes to, and each control keeps the window's look.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    installEventFilter(this);
    for (QWidget *control : controls)
        control->installEventFilter(this);
    keepWindowAppearance(*this, controls);

    game_.Form_Load();
    showControls();
}

QLabel *Form1::label(LabelRole role) const
{
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (LabelPlaces[i].role == role)
            return labels_[i];
    return nullptr;
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

// The one way in for keys and hits. A left press on the shown squirrel is a hit,
// on the press (the release may come after the next tick moved it), whatever
// else is held: Qt sends it to the control where the first button held went down.
bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (keys_->stops(watched, *event))
        return true;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::LeftButton || image10_->isHidden() ||
        (watched != image10_ && childAt(mapFromGlobal(press->globalPosition().toPoint())) != image10_))
        return false;
    Image10_Click();
    return true;
}

void Form1::Command1_Click()
{
    game_.Command1_Click();
    showControls();
}

void Form1::Timer1_Timer()
{
    game_.Timer1_Timer();
    showControls();
}

void Form1::Image10_Click()
{
    game_.Image10_Click();
    showControls();
}

// Qt paints only once control returns to the event loop, so whatever a handler
// did and undid is never seen.
void Form1::showControls()
{
    const Controls &c = game_.controls();

    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const LabelPlace &place = LabelPlaces[i];
        const LabelProps &props = c.*place.props;
        const QString caption = QString::fromStdString(props.Caption);
        if (caption != labels_[i]->text()) {
            // Heard by screen readers as a change of the label's text.
            QAccessibleTextUpdateEvent changed(labels_[i], 0, labels_[i]->text(), caption);
            labels_[i]->setText(caption);
            QAccessible::updateAccessibility(&changed);
        }
        labels_[i]->setVisible(props.Visible);
    }

    image10_->move(pixels(static_cast<int>(c.Image10.Left)), pixels(static_cast<int>(c.Image10.Top)));
    image10_->setVisible(c.Image10.Visible);

    command1_->setVisible(c.Command1.Visible);
    cues_->follow(); // the returning button takes the focus, so Space or Enter start the next round

    // A running timer is never restarted: that would shift the beat.
    if (!timer1_->isActive())
        timer1_->setInterval(c.Timer1.Interval);
    if (c.Timer1.Enabled && !timer1_->isActive())
        timer1_->start();
    else if (!c.Timer1.Enabled)
        timer1_->stop();
}

} // namespace pippanook

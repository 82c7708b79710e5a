#include "about_dialog.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

namespace {

// A dialog unit is a quarter of the font's average character width across and an eighth of
// its height down; the average is taken over the 52 letters, rounded to the nearest pixel.
class DialogUnits {
public:
    explicit DialogUnits(const QFontMetrics& metrics)
        : across_(
              (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") /
                   26 +
               1) /
              2),
          down_(metrics.height()) {}

    QRect rect(int x, int y, int width, int height) const {
        return {acrossOf(x), downOf(y), acrossOf(width), downOf(height)};
    }
    QPoint point(int x, int y) const { return {acrossOf(x), downOf(y)}; }

private:
    int acrossOf(int units) const { return (units * across_ + 2) / 4; }
    int downOf(int units) const { return (units * down_ + 4) / 8; }
    int across_;
    int down_;
};

// The version line, then the two credit lines.
QStringList aboutLines() {
    QFile file(":/about.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readAll()).split('\n');
}

QLabel* addText(QDialog* dialog, int id, const QString& text, Qt::Alignment alignment,
                QRect where) {
    auto* label = new QLabel(text, dialog);
    label->setObjectName(QString("text%1").arg(id));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(where);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName("QUILLONABOUTBOX");
    setWindowTitle("Quillon");
    setModal(true);
    if (owner) setFont(owner->font());  // the zoom of the window it stands over
    DialogUnits units(fontMetrics());
    QStringList lines = aboutLines();
    lines.resize(3);

    auto* icon = new QLabel(this);
    icon->setObjectName("icon101");
    icon->setPixmap(QPixmap(":/quillon.png"));
    icon->setGeometry(units.rect(19, 17, 26, 27));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addText(this, 102, lines[0], Qt::AlignHCenter, units.rect(72, 10, 82, 18));
    addText(this, 103, lines[1], Qt::AlignHCenter, units.rect(72, 29, 83, 14));
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("button1");
    ok->setGeometry(units.rect(69, 72, 30, 12));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    addText(this, 104, lines[2], Qt::AlignLeft, units.rect(6, 54, 153, 13));

    setFixedSize(units.rect(0, 0, 164, 92).size());
    // Placed from the top left of the owner's client area, below its menu bar.
    QWidget* client = owner;
    if (auto* main = qobject_cast<QMainWindow*>(owner)) client = main->centralWidget();
    if (client) move(client->mapToGlobal(units.point(48, 45)));
}

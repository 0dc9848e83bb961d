// The window description: every control with its place, colours, texts and
// starting values, the keyboard order and the event bindings.

#include "window/urundreim.h"

#include "platform/qt/application.h"
#include "platform/qt/edit.h"

#include <QFont>

namespace urundreim {
// Starts true so that the first click on Button1 begins a calculation. A second click arrives
// nested, through Pause(), on the same thread, so a plain bool is enough to carry the stop
// request.
bool Idle = true;
// Rx1C hands this to PaintCircle, and I12MD repaints before it asks for the person at a point, so
// the hit test matches the circle on screen.
CircleGeometry Geometry;
// Counts from 0, while Go compares person numbers that count from 1: index 0 is person 1.
std::int32_t ChosenIndex = 0;
} // namespace urundreim

namespace {

using platform::native::Align;

const QColor kWhite(255, 255, 255);
// The value is 240 * 65536 + 240 * 256 + 240; with three equal bytes, red and blue may swap places
// without changing it.
const QColor kStrip(240, 240, 240); // the input strips, colour value 15790320

QLineEdit* MakeEdit(QWidget* parent, const QRect& rect, const QString& text) {
    auto* edit = new platform::native::Edit(text, parent);
    edit->setGeometry(rect);
    return edit;
}

// Moves without resizing, for labels and pictures that bring their own size. The template hands
// back the argument's exact type, so the result can be assigned to a member without a cast.
template <typename Control> Control* At(Control* control, int left, int top) {
    control->move(left, top);
    return control;
}

} // namespace

TFrundreim::TFrundreim() : platform::native::Form(Title(), QSize(1103, 722)) {
    QFont font(QStringLiteral("Verdana"));
    // Pixels, not points: the rectangles below are fixed in pixels, and a point size would grow
    // with the screen's resolution setting while they stayed put.
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    setFont(font);

    Panel2 = new platform::native::Panel(this, kWhite);
    Panel3 = new platform::native::Panel(Panel2, kWhite);
    rundreim = new platform::native::Panel(Panel3, palette().color(QPalette::Button));
    Panel4 = new platform::native::Panel(rundreim, kWhite, platform::native::Bevel::Raised);
    // Docked left, the panel keeps its width of 350; the height comes from the docking. The same
    // holds crosswise for the strips, whose 80 rows count while width() is replaced.
    Panel4->resize(350, height());
    Panel6 = new platform::native::Panel(rundreim, kWhite, platform::native::Bevel::Raised);
    Panel2->Place(Panel3, Align::Client);
    Panel3->Place(rundreim, Align::Client);
    rundreim->Place(Panel4, Align::Left);
    rundreim->Place(Panel6, Align::Client);

    // The calculation pane.
    Panel1 = new platform::native::Panel(Panel4, kStrip);
    Panel1->resize(width(), 80);
    Panel7 = new platform::native::Panel(Panel4, kWhite);
    Panel7->resize(12, height());
    Liste = new platform::native::ListBox(Panel4);
    Liste->setFrameShape(QFrame::NoFrame);
    Liste->SetItemHeight(14);
    // RoundLine puts a tab between round and person, as in "12.Aus\tNummer 7", so this width
    // decides where the second column begins.
    Liste->SetTabWidth(50);
    Panel4->Place(Panel1, Align::Top);
    Panel4->Place(Panel7, Align::Left);
    Panel4->Place(Liste, Align::Client);

    Label2 = At(new platform::native::Label(Panel1, QStringLiteral("Personenzahl")), 16, 20);
    Label3 = At(new platform::native::Label(Panel1, QStringLiteral("Abzählweite")), 16, 52);
    Edit1 = MakeEdit(Panel1, {112, 16, 60, 22}, QStringLiteral("100"));
    Edit2 = MakeEdit(Panel1, {112, 48, 60, 22}, QStringLiteral("3"));
    Button1 = new platform::native::Button(Panel1, QStringLiteral("Berechnung"));
    Button1->setGeometry(184, 16, 97, 25);
    Label1 = At(new platform::native::Label(Panel1, QStringLiteral("0 %")), 214, 52);

    // The circle pane.
    Panel5 = new platform::native::Panel(Panel6, kStrip);
    Panel5->resize(width(), 80);
    Memo1 = new platform::native::Memo(Panel6);
    Memo1->resize(136, height());
    Memo1->SetColor(kWhite);
    Paintbox = new platform::native::PaintBox(Panel6);
    Panel6->Place(Panel5, Align::Top);
    Panel6->Place(Memo1, Align::Right);
    Panel6->Place(Paintbox, Align::Client);

    Label4 = At(new platform::native::Label(Panel5, QStringLiteral("Personenzahl")), 16, 20);
    Label5 = At(new platform::native::Label(Panel5, QStringLiteral("Abzählweite")), 16, 52);
    SpinEdit1 = new platform::native::SpinEdit(Panel5);
    SpinEdit1->setGeometry(112, 16, 57, 23);
    // HeldToRange clamps to these bounds as well, so a typed 60 not yet corrected is painted and
    // played as 50.
    SpinEdit1->SetRange(1, 50);
    SpinEdit1->SetValue(41);
    SpinEdit2 = new platform::native::SpinEdit(Panel5);
    SpinEdit2->setGeometry(112, 48, 57, 23);
    // Starts at 2, unlike Edit2 in the calculation pane, where Button1Click accepts a step of 1.
    SpinEdit2->SetRange(2, 50);
    SpinEdit2->SetValue(3);
    Button2 = new platform::native::Button(Panel5, QStringLiteral("Zurücksetzen"));
    Button2->setGeometry(184, 16, 129, 25);
    Label6 = new platform::native::Label(
        Panel5, QStringLiteral("Zum Start des Auswahlprozesses eine Person anklicken"),
        platform::native::Label::Sizing::Fixed);
    Label6->setGeometry(184, 48, 360, 41);
    Label6->setWordWrap(true);
    // The handlers draw these bitmaps into Paintbox: pic1 for the plain circle, pic2 for a person
    // who is out, pic3 for the chosen one, pic4 when the chosen one is out.
    pic1 = At(new platform::native::Image(Panel5, QStringLiteral(":/faces/pic1.bmp")), 360, 16);
    pic2 = At(new platform::native::Image(Panel5, QStringLiteral(":/faces/pic2.bmp")), 400, 8);
    pic3 = At(new platform::native::Image(Panel5, QStringLiteral(":/faces/pic3.bmp")), 432, 24);
    pic4 = At(new platform::native::Image(Panel5, QStringLiteral(":/faces/pic4.bmp")), 480, 40);

    // Panel2 isn't docked in the window, so it gets its rectangle by hand. Arrange() follows once
    // the panels below have their children and sizes.
    Panel2->setGeometry(rect());
    Panel2->Arrange();

    // Names as in the description, for anyone who looks a control up.
    const std::pair<QWidget*, const char*> names[] = {
        {Panel2, "Panel2"},   {Panel3, "Panel3"},       {rundreim, "rundreim"},
        {Panel4, "Panel4"},   {Panel7, "Panel7"},       {Liste, "Liste"},
        {Panel6, "Panel6"},   {Memo1, "Memo1"},         {Panel5, "Panel5"},
        {Label4, "Label4"},   {Label5, "Label5"},       {Label6, "Label6"},
        {Button2, "Button2"}, {Panel1, "Panel1"},       {Button1, "Button1"},
        {Label2, "Label2"},   {Label3, "Label3"},       {Edit1, "Edit1"},
        {Edit2, "Edit2"},     {Paintbox, "Paintbox"},   {Label1, "Label1"},
        {pic1, "pic1"},       {pic2, "pic2"},           {pic3, "pic3"},
        {pic4, "pic4"},       {SpinEdit1, "SpinEdit1"}, {SpinEdit2, "SpinEdit2"}};
    // findChild() goes by these names; a control left out of the table would keep an empty one and
    // couldn't be found.
    for (const auto& [control, name] : names) {
        control->setObjectName(QLatin1String(name));
    }
    setObjectName(QStringLiteral("Frundreim"));

    // Keyboard order, round and round; the list has the focus at first.
    QWidget::setTabOrder(Liste, Edit1);
    // setTabOrder(a, b) moves b directly behind a, so each call must start from the control the
    // previous one placed. Reordering the calls would break the chain.
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, Button1);
    QWidget::setTabOrder(Button1, Memo1);
    QWidget::setTabOrder(Memo1, Button2);
    QWidget::setTabOrder(Button2, SpinEdit1);
    QWidget::setTabOrder(SpinEdit1, SpinEdit2);
    QWidget::setTabOrder(SpinEdit2, Liste);
    // The window isn't shown yet; Qt remembers the request and gives the list the focus when the
    // window becomes active.
    Liste->setFocus();

    // For screen readers: each number field is named by its label, the
    // areas without a label get a short name.
    Label2->setBuddy(Edit1);
    Label3->setBuddy(Edit2);
    Label4->setBuddy(SpinEdit1);
    Label5->setBuddy(SpinEdit2);
    Liste->setAccessibleName(QStringLiteral("Reihenfolge"));
    Memo1->setAccessibleName(QStringLiteral("Protokoll"));
    Paintbox->setAccessibleName(QStringLiteral("Kreis"));

    // The five events the program handles, each showing its own errors.
    using platform::native::Guard;
    OnShow([this] { Guard([this] { Formshow(this); }); });
    Paintbox->OnPaint([this] { Guard([this] { Rx1C(Paintbox); }); });
    // The inner lambda refers to the parameters of the outer one, so Guard has to run it before
    // returning.
    Paintbox->OnMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                 int y) { Guard([&] { I12MD(Paintbox, button, shift, x, y); }); });
    // Can be entered again while a calculation runs. If StrToInt throws, unwinding resets Idle and
    // the captions before the error reaches a handler in Guard.
    connect(Button1, &QPushButton::clicked, this,
            [this] { Guard([this] { Button1Click(Button1); }); });
    // D8C clears the memo and repaints the circle; the spin edits keep their values.
    connect(Button2, &QPushButton::clicked, this, [this] { Guard([this] { D8C(Button2); }); });
}

// The window description: every control with its place, colours, texts and
// starting values, the keyboard order and the event bindings.

#include "window/urundreim.h"

#include "circle/face_bitmaps.h"
#include "platform/user_error.h"

namespace urundreim {
bool Idle = true;
CircleGeometry Geometry;
std::int32_t ChosenIndex = 0;
} // namespace urundreim

namespace {

using platform::Align;
using platform::Bevel;
using platform::Color;
using platform::kWhite;

constexpr Color kStrip{240, 240, 240}; // the input strips, colour value 15790320

template <typename Control> Control* At(Control* control, int left, int top) {
    control->MoveTo(left, top);
    return control;
}

template <typename Control> Control* At(Control* control, const platform::Rect& bounds) {
    control->SetBounds(bounds);
    return control;
}

} // namespace

TFrundreim::TFrundreim() : platform::Form(Title(), {1103, 722}) {
    SetFont({u"Verdana", 12});
    const int height = ClientRect().height;
    const int width = ClientRect().width;

    Panel2 = Create<platform::Panel>(*this, kWhite);
    Panel3 = Create<platform::Panel>(*Panel2, kWhite);
    rundreim = Create<platform::Panel>(*Panel3, platform::ButtonFaceColor());
    Panel4 = Create<platform::Panel>(*rundreim, kWhite, Bevel::Raised);
    Panel4->Resize(350, height);
    Panel6 = Create<platform::Panel>(*rundreim, kWhite, Bevel::Raised);
    Panel2->Place(*Panel3, Align::Client);
    Panel3->Place(*rundreim, Align::Client);
    rundreim->Place(*Panel4, Align::Left);
    rundreim->Place(*Panel6, Align::Client);

    // The calculation pane.
    Panel1 = Create<platform::Panel>(*Panel4, kStrip);
    Panel1->Resize(width, 80);
    Panel7 = Create<platform::Panel>(*Panel4, kWhite);
    Panel7->Resize(12, height);
    Liste = Create<platform::ListBox>(*Panel4);
    Liste->SetItemHeight(14);
    Liste->SetTabWidth(50);
    Panel4->Place(*Panel1, Align::Top);
    Panel4->Place(*Panel7, Align::Left);
    Panel4->Place(*Liste, Align::Client);

    Label2 = At(Create<platform::Label>(*Panel1, u"Personenzahl"), 16, 20);
    Label3 = At(Create<platform::Label>(*Panel1, u"Abzählweite"), 16, 52);
    Edit1 = At(Create<platform::Edit>(*Panel1, u"100"), {112, 16, 60, 22});
    Edit2 = At(Create<platform::Edit>(*Panel1, u"3"), {112, 48, 60, 22});
    Button1 = At(Create<platform::Button>(*Panel1, u"Berechnung"), {184, 16, 97, 25});
    Label1 = At(Create<platform::Label>(*Panel1, u"0 %"), 214, 52);

    // The circle pane.
    Panel5 = Create<platform::Panel>(*Panel6, kStrip);
    Panel5->Resize(width, 80);
    Memo1 = Create<platform::Memo>(*Panel6);
    Memo1->Resize(136, height);
    Memo1->SetColor(kWhite);
    Paintbox = Create<platform::PaintBox>(*Panel6);
    Panel6->Place(*Panel5, Align::Top);
    Panel6->Place(*Memo1, Align::Right);
    Panel6->Place(*Paintbox, Align::Client);

    Label4 = At(Create<platform::Label>(*Panel5, u"Personenzahl"), 16, 20);
    Label5 = At(Create<platform::Label>(*Panel5, u"Abzählweite"), 16, 52);
    SpinEdit1 = At(Create<platform::SpinEdit>(*Panel5), {112, 16, 57, 23});
    SpinEdit1->SetRange(1, 50);
    SpinEdit1->SetValue(41);
    SpinEdit2 = At(Create<platform::SpinEdit>(*Panel5), {112, 48, 57, 23});
    SpinEdit2->SetRange(2, 50);
    SpinEdit2->SetValue(3);
    Button2 = At(Create<platform::Button>(*Panel5, u"Zurücksetzen"), {184, 16, 129, 25});
    Label6 =
        At(Create<platform::Label>(*Panel5, u"Zum Start des Auswahlprozesses eine Person anklicken",
                                   platform::Label::Sizing::Fixed),
           {184, 48, 360, 41});
    Label6->SetWordWrap(true);
    pic1 = At(Create<platform::Image>(*Panel5, FaceBitmap(1)), 360, 16);
    pic2 = At(Create<platform::Image>(*Panel5, FaceBitmap(2)), 400, 8);
    pic3 = At(Create<platform::Image>(*Panel5, FaceBitmap(3)), 432, 24);
    pic4 = At(Create<platform::Image>(*Panel5, FaceBitmap(4)), 480, 40);

    Panel2->SetBounds(ClientRect());
    Panel2->Arrange();

    // Names as in the description, for anyone who looks a control up.
    const std::pair<platform::Control*, const char16_t*> names[] = {
        {Panel2, u"Panel2"},   {Panel3, u"Panel3"},       {rundreim, u"rundreim"},
        {Panel4, u"Panel4"},   {Panel7, u"Panel7"},       {Liste, u"Liste"},
        {Panel6, u"Panel6"},   {Memo1, u"Memo1"},         {Panel5, u"Panel5"},
        {Label4, u"Label4"},   {Label5, u"Label5"},       {Label6, u"Label6"},
        {Button2, u"Button2"}, {Panel1, u"Panel1"},       {Button1, u"Button1"},
        {Label2, u"Label2"},   {Label3, u"Label3"},       {Edit1, u"Edit1"},
        {Edit2, u"Edit2"},     {Paintbox, u"Paintbox"},   {Label1, u"Label1"},
        {pic1, u"pic1"},       {pic2, u"pic2"},           {pic3, u"pic3"},
        {pic4, u"pic4"},       {SpinEdit1, u"SpinEdit1"}, {SpinEdit2, u"SpinEdit2"}};
    for (const auto& [control, name] : names) {
        control->SetName(name);
    }
    SetName(u"Frundreim");

    // Keyboard order, round and round; the list has the focus at first.
    SetTabOrder({Liste, Edit1, Edit2, Button1, Memo1, Button2, SpinEdit1, SpinEdit2});
    Liste->SetFocus();

    // For screen readers: each number field is named by its label, the
    // areas without a label get a short name.
    Label2->SetFocusControl(*Edit1);
    Label3->SetFocusControl(*Edit2);
    Label4->SetFocusControl(*SpinEdit1);
    Label5->SetFocusControl(*SpinEdit2);
    Liste->SetAccessibleName(u"Reihenfolge");
    Memo1->SetAccessibleName(u"Protokoll");
    Paintbox->SetAccessibleName(u"Kreis");

    // The five events the program handles, each showing its own errors.
    using platform::Guard;
    OnShow([this] { Guard([this] { Formshow(this); }); });
    Paintbox->OnPaint([this] { Guard([this] { Rx1C(Paintbox); }); });
    Paintbox->OnMouseDown([this](platform::MouseButton button, platform::ShiftState shift, int x,
                                 int y) { Guard([&] { I12MD(Paintbox, button, shift, x, y); }); });
    Button1->OnClick([this] { Guard([this] { Button1Click(Button1); }); });
    Button2->OnClick([this] { Guard([this] { D8C(Button2); }); });
}

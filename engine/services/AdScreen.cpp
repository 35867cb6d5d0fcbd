/*
 * Builds the widgets for banners, a full-screen ad and the consent form once, hidden, and from
 * then on only switches them on and off and fills them from the ad network's state. Awake builds;
 * Refresh reads the network and runs on enabling, on the network's two change events and every
 * frame. The response ids kept here tell Refresh when a card or banner slot has to be filled
 * again. Taps and the Escape key go the other way: they only call the network, and their effect
 * shows once a later Refresh reads the new state. Building must come before the first Refresh,
 * which uses the widgets without checking them.
 */
#include "engine/services/AdScreen.h"

#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Color.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/BannerView.h"
#include "engine/services/FullScreenAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cw {

CW_REGISTER_COMPONENT(AdScreen);

namespace {

// The house ads' look: light cards with dark text, the network's yellow "Ad" badge.
namespace colours {
constexpr Color kBackdrop{0.03f, 0.04f, 0.06f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color kCard{0.96f, 0.96f, 0.94f, 1.0f};
constexpr Color kInk{0.10f, 0.12f, 0.16f, 1.0f};
constexpr Color kSoftInk{0.30f, 0.33f, 0.38f, 1.0f};
constexpr Color kBadge{0.99f, 0.80f, 0.18f, 1.0f};
constexpr Color kAction{0.16f, 0.62f, 0.32f, 1.0f};
constexpr Color kAgree{0.20f, 0.45f, 0.85f, 1.0f};
constexpr Color kDecline{0.40f, 0.43f, 0.50f, 1.0f};
constexpr Color kClose{0.24f, 0.26f, 0.31f, 0.95f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBarBack{0.80f, 0.81f, 0.80f, 1.0f};
constexpr Color kSky{0.56f, 0.76f, 0.93f, 1.0f};
constexpr Color kRoad{0.24f, 0.25f, 0.28f, 1.0f};
constexpr Color kCoach{0.98f, 0.73f, 0.16f, 1.0f};
constexpr Color kRoof{0.90f, 0.50f, 0.12f, 1.0f};
constexpr Color kGlass{0.16f, 0.27f, 0.42f, 1.0f};
constexpr Color kTyre{0.08f, 0.08f, 0.09f, 1.0f};
constexpr Color kHub{0.70f, 0.72f, 0.75f, 1.0f};
constexpr Color kLamp{1.0f, 0.96f, 0.70f, 1.0f};
}  // namespace colours

// ---- the widgets, in reference units from the centre of the parent ----

RectTransform* Area(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

Image* Box(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size, const Color& colour) {
  Image* image = Area(name, parent, position, size)->gameObject()->AddComponent<Image>();
  image->color = colour;
  return image;
}

// A box spanning fractions of its parent (0..1 from the lower left), so it scales with it.
Image* Part(std::string_view name, RectTransform* parent, Vector2 from, Vector2 to, const Color& colour) {
  RectTransform* rect = RectTransform::Create(name, parent);
  // The anchors carry the whole rectangle: with no offset and no extra size it spans exactly from
  // `from` to `to`, whatever size the parent takes later.
  rect->Set(from, to, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  Image* image = rect->gameObject()->AddComponent<Image>();
  image->color = colour;
  // The pieces are scenery and take no taps, so a tap on the picture goes to what lies behind it,
  // such as the banner's own button.
  image->raycastTarget = false;
  return image;
}

Text* Label(std::string_view name, RectTransform* parent, std::string_view text, int fontSize, Vector2 position,
            Vector2 size, const Color& colour, TextAnchor alignment = TextAnchor::MiddleCenter,
            FontStyle style = FontStyle::Normal) {
  Text* label = Area(name, parent, position, size)->gameObject()->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->fontStyle = style;
  label->color = colour;
  return label;
}

// Makes a coloured box with a click call and, when `label` is not empty, a bold white text
// stretched over it. `bound` goes to AddCall unchanged: the target, the operation and any
// arguments for it. The button sits at the parent's centre plus `position`; a caller that wants it
// at a corner sets the rectangle again afterwards.
template <class... Bound>
Button* MakeButton(std::string_view name, RectTransform* parent, std::string_view label, Vector2 position,
                   Vector2 size, const Color& face, int fontSize, Bound&&... bound) {
  Image* image = Box(name, parent, position, size, face);
  Button* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  button->onClick.AddCall(std::forward<Bound>(bound)...);
  if (!label.empty()) {
    Label("Label", image->rectTransform(), label, fontSize, {0.0f, 0.0f}, size, colours::kWhite,
          TextAnchor::MiddleCenter, FontStyle::Bold)
        ->rectTransform()
        ->Stretch(6.0f);
  }
  return button;
}

// The "Ad" badge every ad carries, at the top left of `parent`.
void Badge(RectTransform* parent, float height) {
  RectTransform* badge = RectTransform::Create("AdBadge", parent);
  // Anchor and pivot share the top left corner, so the badge grows right and down from it. A
  // height of 30 gives a width of 51 and, cut to a whole number, a font size of 18.
  badge->Set({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {height * 1.7f, height});
  badge->gameObject()->AddComponent<Image>()->color = colours::kBadge;
  Label("AdBadgeText", badge, "Ad", static_cast<int>(height * 0.62f), {0.0f, 0.0f}, {height * 1.7f, height},
        colours::kInk, TextAnchor::MiddleCenter, FontStyle::Bold)
      ->rectTransform()
      ->Stretch();
}

// The advertised coach on its road, drawn in fractions of `parent`.
void CoachPicture(RectTransform* parent) {
  // The order of the parts is the order of drawing: the sky fills the whole parent and has to come
  // first, the roof goes over the body, and the hubs go over the wheels.
  Part("Sky", parent, {0.0f, 0.0f}, {1.0f, 1.0f}, colours::kSky);
  Part("Sun", parent, {0.86f, 0.68f}, {0.93f, 0.90f}, colours::kLamp);
  Part("Road", parent, {0.0f, 0.0f}, {1.0f, 0.24f}, colours::kRoad);
  for (int i = 0; i < 5; ++i) {
    // Five dashes start at 0.04, 0.24 and so on to 0.84, each 0.1 wide with a gap as long, so the
    // last ends at 0.94.
    const float x = 0.04f + 0.2f * static_cast<float>(i);
    Part("Lane", parent, {x, 0.10f}, {x + 0.1f, 0.13f}, colours::kHub);
  }
  Part("Body", parent, {0.20f, 0.24f}, {0.80f, 0.74f}, colours::kCoach);
  Part("Roof", parent, {0.20f, 0.68f}, {0.80f, 0.76f}, colours::kRoof);
  for (int i = 0; i < 5; ++i) {
    // The last window runs from 0.607 to 0.682, which leaves the space from 0.71 free for the
    // windscreen.
    const float x = 0.235f + 0.093f * static_cast<float>(i);
    Part("Window", parent, {x, 0.45f}, {x + 0.075f, 0.64f}, colours::kGlass);
  }
  Part("Windscreen", parent, {0.71f, 0.40f}, {0.78f, 0.66f}, colours::kGlass);
  Part("Headlight", parent, {0.775f, 0.30f}, {0.80f, 0.37f}, colours::kLamp);
  // Each hub is centred in its wheel: the first wheel spans 0.28 to 0.37 and its hub 0.31 to 0.34.
  // Changing a wheel's size means shifting the hub's offsets too.
  for (float x : {0.28f, 0.62f}) {
    Part("Wheel", parent, {x, 0.14f}, {x + 0.09f, 0.33f}, colours::kTyre);
    Part("Hub", parent, {x + 0.03f, 0.205f}, {x + 0.06f, 0.265f}, colours::kHub);
  }
}

// Looks the network up without creating anything: null when there is no engine or it has no such
// subsystem. OnDisable depends on that.
AdNetwork* RunningNetwork() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->FindSubsystem<AdNetwork>() : nullptr;
}

// Where a banner of each position sits: anchor and pivot at the same corner or edge.
Vector2 PlaceOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  // Reached only by a value outside the enumeration; such a banner goes to the centre.
  return {0.5f, 0.5f};
}

// Rounds up, so a three-second wait reads 3, 2, 1 and 2.1 seconds left still count as 3. It gives
// 0 only when nothing is left, which AdPlayback reports as exactly 0 within its clock margin.
int WholeSecondsLeft(double seconds) { return static_cast<int>(std::ceil(seconds)); }

// The card of a full-screen ad, in reference units.
constexpr Vector2 kCardSize{1300.0f, 860.0f};
// The close button and the countdown share this size and margin, so that one takes the other's
// place without a jump.
constexpr Vector2 kCloseSize{120.0f, 120.0f};
constexpr Vector2 kCloseMargin{40.0f, 40.0f};

}  // namespace

// Makes the canvas and the component on it, or hands back the screen there already is. `instance`
// is set in Awake, not here. The canvas object is kept across scene loads, and with it the widgets
// and the listeners.
AdScreen* AdScreen::Create() {
  if (instance) return instance.get();
  Canvas* canvas = Canvas::Create("AdScreen", kSortingOrder);
  AdScreen* screen = canvas->gameObject()->AddComponent<AdScreen>();
  Object::DontDestroyOnLoad(canvas->gameObject());
  return screen;
}

GameObject* AdScreen::root() { return instance ? instance->gameObject() : nullptr; }

void AdScreen::Awake() {
  // The first screen to wake becomes the one that Create and root answer with.
  if (!instance) instance = this;
  Build();
}

void AdScreen::Build() {
  RectTransform* screen = GetComponent<RectTransform>();
  // The slots are a fixed pool. Each starts with no size, place or text, which LayOut gives it
  // once a banner view is assigned to it.
  for (size_t i = 0; i < banners_.size(); ++i) {
    BannerSlot& slot = banners_[i];
    Image* face = Box("AdBanner", screen, {0.0f, 0.0f}, {0.0f, 0.0f}, colours::kCard);
    Button* button = face->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    // The button is bound to the slot's index, not to a view, because the slot may serve different
    // views over time; OpenBanner finds the current one at the tap.
    button->onClick.AddCall(this, CW_OPERATION(AdScreen, OpenBanner), static_cast<int>(i));
    RectTransform* rect = face->rectTransform();
    slot.object = face->gameObject();
    slot.rect = rect;
    slot.title = Label("AdBannerTitle", rect, "", 30, {0.0f, 0.0f}, {0.0f, 0.0f}, colours::kInk,
                       TextAnchor::MiddleLeft, FontStyle::Bold);
    slot.body = Label("AdBannerBody", rect, "", 24, {0.0f, 0.0f}, {0.0f, 0.0f}, colours::kSoftInk,
                      TextAnchor::UpperLeft);
    RectTransform* picture = RectTransform::Create("AdBannerPicture", rect);
    CoachPicture(picture);
    slot.picture = picture->gameObject();
    Badge(rect, 30.0f);
    slot.object->SetActive(false);
  }
  // The full-screen ad is built after the banners and the consent form last, so the ad covers the
  // banners and the form covers both.
  BuildFullScreen(screen);
  BuildConsent(screen);
}

void AdScreen::BuildFullScreen(RectTransform* parent) {
  RectTransform* panel = RectTransform::Create("AdFullScreen", parent);
  panel->Stretch();
  panel->gameObject()->AddComponent<Image>()->color = colours::kBackdrop;
  ad_.panel = panel->gameObject();

  // Positions on the card count from its centre, so its edges lie at 650 to either side and 430 up
  // and down. A change of kCardSize calls for new positions for what is placed on it.
  RectTransform* card = Box("AdCard", panel, {0.0f, 0.0f}, kCardSize, colours::kCard)->rectTransform();
  Badge(card, 54.0f);
  ad_.title = Label("AdTitle", card, "", 64, {0.0f, 350.0f}, {1120.0f, 100.0f}, colours::kInk,
                    TextAnchor::MiddleCenter, FontStyle::Bold);
  CoachPicture(Area("AdPicture", card, {0.0f, 70.0f}, {1180.0f, 400.0f}));
  ad_.body = Label("AdBody", card, "", 38, {0.0f, -205.0f}, {1180.0f, 100.0f}, colours::kSoftInk);
  MakeButton("AdActionButton", card, "PLAY FREE", {0.0f, -335.0f}, {460.0f, 100.0f}, colours::kAction, 44, this,
             CW_OPERATION(AdScreen, OpenAd));

  // A rewarded ad's progress runs along the bottom of the card.
  RectTransform* bar = Box("AdRewardBar", card, {0.0f, -418.0f}, {kCardSize.x, 24.0f}, colours::kBarBack)
                           ->rectTransform();
  // The fill covers the whole bar and keeps its size; only its fill amount changes, so progress
  // 0.4 draws the first 40 percent. The bar itself is 24 high and centred at -418, which puts its
  // lower edge at -430, flush with the card's.
  Image* fill = Box("AdRewardFill", bar, {0.0f, 0.0f}, {kCardSize.x, 24.0f}, colours::kAction);
  fill->rectTransform()->Stretch();
  fill->raycastTarget = false;
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  ad_.rewardBar = bar->gameObject();
  ad_.rewardFill = fill;
  ad_.rewardText = Label("AdRewardText", card, "", 34, {400.0f, 398.0f}, {460.0f, 50.0f}, colours::kInk,
                         TextAnchor::MiddleRight, FontStyle::Bold);

  // The close button and, until it shows, the countdown in its place at the top right.
  const Vector2 corner{1.0f, 1.0f};
  // The centre of the button, measured from the top right corner: 40 of margin plus half of 120
  // gives 100 to the left and 100 down.
  const Vector2 inset{-kCloseMargin.x - kCloseSize.x * 0.5f, -kCloseMargin.y - kCloseSize.y * 0.5f};
  Button* close = MakeButton("AdCloseButton", panel, "X", {0.0f, 0.0f}, kCloseSize, colours::kClose, 56, this,
                             CW_OPERATION(AdScreen, CloseAd));
  // MakeButton placed it around the panel's centre; this moves it to the corner. The countdown
  // below gets the same rectangle, and RefreshFullScreen shows just one of the two.
  close->GetComponent<RectTransform>()->Set(corner, corner, {0.5f, 0.5f}, inset, kCloseSize);
  ad_.closeButton = close->gameObject();
  Image* countdown = Box("AdCountdown", panel, {0.0f, 0.0f}, kCloseSize, colours::kClose);
  countdown->rectTransform()->Set(corner, corner, {0.5f, 0.5f}, inset, kCloseSize);
  ad_.countdown = countdown->gameObject();
  ad_.countdownText = Label("AdCountdownText", countdown->rectTransform(), "", 52, {0.0f, 0.0f}, kCloseSize,
                            colours::kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
  // Hidden last, once its widgets are stored in ad_; RefreshFullScreen shows it when the network
  // has an ad on screen.
  ad_.panel->SetActive(false);
}

// Builds the form with its two answers as buttons of equal size, 60 apart: they are 500 wide and
// centred at -280 and 280. Neither button hides the form; it goes when the consent service stops
// reporting it as shown and Refresh runs.
void AdScreen::BuildConsent(RectTransform* parent) {
  RectTransform* form = RectTransform::Create("ConsentForm", parent);
  form->Stretch();
  form->gameObject()->AddComponent<Image>()->color = colours::kShade;
  consent_ = form->gameObject();
  RectTransform* card = Box("ConsentCard", form, {0.0f, 0.0f}, {1240.0f, 680.0f}, colours::kCard)->rectTransform();
  Label("ConsentTitle", card, "Your privacy", 60, {0.0f, 250.0f}, {1120.0f, 90.0f}, colours::kInk,
        TextAnchor::MiddleCenter, FontStyle::Bold);
  Label("ConsentText", card,
        "We and our partners use data from your device, such as its advertising identifier, to show you ads "
        "that suit you and to measure how they do. Do you consent to your data being used this way? If you "
        "do not, you will still see ads, but they will not be chosen for you.",
        36, {0.0f, 40.0f}, {1080.0f, 280.0f}, colours::kSoftInk, TextAnchor::UpperLeft);
  MakeButton("ConsentDeclineButton", card, "DO NOT CONSENT", {-280.0f, -220.0f}, {500.0f, 120.0f},
             colours::kDecline, 40, this, CW_OPERATION(AdScreen, DeclineConsent));
  MakeButton("ConsentAgreeButton", card, "CONSENT", {280.0f, -220.0f}, {500.0f, 120.0f}, colours::kAgree, 40, this,
             CW_OPERATION(AdScreen, AgreeToConsent));
  consent_->SetActive(false);
}

// Listens to both sources of change, so that an ad or the form appears as soon as it is announced
// and not a frame later. The direct Refresh catches up with what changed while the screen was
// disabled.
void AdScreen::OnEnable() {
  AdNetwork& network = AdNetwork::current();
  network.onScreenChanged.AddListener(this, &AdScreen::Refresh);
  network.consent().onFormChanged.AddListener(this, &AdScreen::Refresh);
  Refresh();
}

void AdScreen::OnDisable() {
  // While the engine goes down the network may already be gone; it is never made again here.
  if (AdNetwork* network = RunningNetwork()) {
    // Both listeners added in OnEnable are taken off again; one left behind would call into a
    // disabled or destroyed screen, and enabling again would add it twice.
    network->onScreenChanged.RemoveListener(this, &AdScreen::Refresh);
    network->consent().onFormChanged.RemoveListener(this, &AdScreen::Refresh);
  }
}

// Back is read first, so that what it closes at once is already gone from this frame's picture.
// The Refresh is needed every frame because the countdown and the progress bar move with time
// alone.
void AdScreen::Update() {
  ReadBack();
  Refresh();
}

// The phone's Back is the Escape key; it goes to the network on the press, however short.
void AdScreen::ReadBack() {
  // Looked up on first use and kept; when no such key is found, the search is repeated on the next
  // frame and Back does nothing until then.
  if (!escape_) escape_ = InputSystem::current().keyboard().FindControl("escape");
  if (escape_ && escape_->wasPressedThisFrame()) AdNetwork::current().Back();
}

// Copies the network's present state to the widgets. It holds no state of its own beyond what was
// last shown, so running it twice in a frame does no harm.
void AdScreen::Refresh() {
  AdNetwork& network = AdNetwork::current();
  consent_->SetActive(network.consent().formShown());
  RefreshFullScreen();
  RefreshBanners();
}

void AdScreen::RefreshFullScreen() {
  const AdNetwork& network = AdNetwork::current();
  const FullScreenAd* ad = network.onScreen();
  ad_.panel->SetActive(ad != nullptr);
  if (!ad) {
    // Forgetting the response makes the next ad fill the card afresh, even if it is the same one
    // again.
    shownResponse_ = 0;
    return;
  }
  // Read only past the check above: the code counts on the network having a playback whenever it
  // has an ad on screen.
  const AdPlayback& playback = *network.playback();
  // The texts are written once per response; the steps further down run on every call.
  if (shownResponse_ != ad->GetResponseInfo().responseId) {
    shownResponse_ = ad->GetResponseInfo().responseId;
    ad_.title->text = ad->creative().headline;
    ad_.body->text = ad->creative().body;
    // No countdown reaches -1, so both second counts are written anew even if this ad starts at
    // the number the last one ended on.
    shownCountdown_ = shownRewardSeconds_ = -1;
  }
  const bool closeShown = playback.closeShown();
  ad_.closeButton->SetActive(closeShown);
  ad_.countdown->SetActive(!closeShown);
  // The text changes only when the whole second does: with 1.2 seconds of an interstitial gone,
  // 1.8 are left and it reads 2 until the remainder drops to 1.
  if (const int seconds = WholeSecondsLeft(playback.closeCountdown()); !closeShown && seconds != shownCountdown_) {
    shownCountdown_ = seconds;
    ad_.countdownText->text = Str(seconds);
  }
  const bool rewarded = ad->format() == AdFormat::Rewarded;
  ad_.rewardBar->SetActive(rewarded);
  ad_.rewardText->gameObject()->SetActive(rewarded);
  // Other formats stop here, with the bar and the reward text already hidden.
  if (!rewarded) return;
  ad_.rewardFill->SetFillAmount(static_cast<float>(playback.progress()));
  // At 2.4 seconds the bar stands at 0.48 and the text reads "Reward in 3 s". Both use
  // AdPlayback's margin, so the bar fills up in the same frame as the text turns to "Reward
  // earned".
  if (const int seconds = WholeSecondsLeft(playback.rewardCountdown()); seconds != shownRewardSeconds_) {
    shownRewardSeconds_ = seconds;
    ad_.rewardText->text = seconds > 0 ? Str("Reward in ", seconds, " s") : std::string("Reward earned");
  }
}

// Deals the slots out anew on each call, in the order the network walks its views. A view takes a
// slot even when it is not drawn. If the first of two views goes away, the second moves to slot 0,
// no longer matches what that slot remembers, and is laid out again.
void AdScreen::RefreshBanners() {
  size_t next = 0;
  AdNetwork::current().ForEachBanner([this, &next](const BannerView& view) {
    // This leaves only the callback, not the walk: a fifth view is visited and passed over.
    if (next == banners_.size()) return;
    BannerSlot& slot = banners_[next++];
    const bool drawn = view.isShown() && view.isLoaded();
    // Lays out again when the slot held another view or the same view has loaded a new ad. A view
    // that is gone locks to null, so a new one at the same address is not taken for it.
    if (drawn && (slot.view.lock().get() != &view || slot.shownResponse != view.GetResponseInfo().responseId)) {
      LayOut(slot, view);
    }
    slot.object->SetActive(drawn);
  });
  // Slots left over from an earlier call with more views would otherwise stay on screen.
  for (size_t i = next; i < banners_.size(); ++i) banners_[i].object->SetActive(false);
}

// Sizes and places a banner slot for its view, and puts the view's ad in it.
void AdScreen::LayOut(BannerSlot& slot, const BannerView& view) {
  // A weak reference, so that the slot does not keep a banner alive after its owner has let it go.
  slot.view = view.weak_from_this();
  slot.shownResponse = view.GetResponseInfo().responseId;
  // A 320x50 banner becomes 720 by 112.5 reference pixels, a 300x250 one 675 by 562.5.
  const Vector2 size{view.size().width * kReferencePixelsPerDp, view.size().height * kReferencePixelsPerDp};
  const Vector2 place = PlaceOf(view.position());
  // With anchor and pivot at the same point and no offset, the banner lies against its edge or
  // corner without reaching past it.
  slot.rect->Set(place, place, place, {0.0f, 0.0f}, size);
  slot.object->SetName(Str("AdBanner", view.size().width, "x", view.size().height));
  slot.title->text = view.creative().headline;
  slot.body->text = view.creative().body;
  // A strip holds its title and a line of text beside the badge; a rectangle stacks its
  // title, the picture and the text.
  const float pad = 16.0f;
  // A strip is less than half as high as it is wide: 112.5 is below 360, so 320x50 is one, while
  // 562.5 is above 337.5, so 300x250 is not.
  const bool strip = size.y < size.x * 0.5f;
  RectTransform* title = slot.title->rectTransform();
  RectTransform* body = slot.body->rectTransform();
  RectTransform* picture = slot.picture->GetComponent<RectTransform>();
  // A slot can pass from a strip to a rectangle and back, so both branches set the anchors,
  // offsets and font sizes of the two texts, and the picture is switched here.
  slot.picture->SetActive(!strip);
  if (strip) {
    // Clears the badge: it is 51 wide at the height of 30 given in Build, and the padding makes it
    // 67. A new badge height has to be changed here and in the title's offset below as well.
    const float left = 30.0f * 1.7f + pad;
    // The anchors come first and the offsets after them; Set also writes position and size, so
    // calling it later would wipe out the padding.
    title->Set({0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    title->SetOffsetMin({left, 0.0f});
    title->SetOffsetMax({-pad, -pad * 0.5f});
    body->Set({0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    body->SetOffsetMin({left, pad * 0.25f});
    body->SetOffsetMax({-pad, 0.0f});
    slot.title->fontSize = 30;
    slot.body->fontSize = 22;
  } else {
    // From the top, the title takes 18 percent of the height, the picture 52 and the text 30:
    // about 101, 293 and 169 of 562.5. Only the title has to keep clear of the badge, which ends
    // 30 below the top.
    title->Set({0.0f, 0.82f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    title->SetOffsetMin({30.0f * 1.7f + pad, 0.0f});
    title->SetOffsetMax({-pad, 0.0f});
    picture->Set({0.0f, 0.30f}, {1.0f, 0.82f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    picture->SetOffsetMin({pad, 0.0f});
    picture->SetOffsetMax({-pad, 0.0f});
    body->Set({0.0f, 0.0f}, {1.0f, 0.30f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    body->SetOffsetMin({pad, pad});
    body->SetOffsetMax({-pad, -pad});
    slot.title->fontSize = 40;
    slot.body->fontSize = 30;
  }
}

// ---------------------------------------------------------------- buttons

void AdScreen::CloseAd() { AdNetwork::current().TapClose(); }

void AdScreen::OpenAd() { AdNetwork::current().ClickFullScreen(); }

// Turns the slot bound to the button back into the view it shows now. An index out of range or a
// view that has gone since the last layout makes the tap do nothing.
void AdScreen::OpenBanner(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= banners_.size()) return;
  // The lock also keeps the view alive until ClickBanner returns.
  if (std::shared_ptr<const BannerView> view = banners_[static_cast<size_t>(slot)].view.lock()) {
    AdNetwork::current().ClickBanner(*view);
  }
}

// Both answers go through the same call and differ only in the flag.
void AdScreen::AgreeToConsent() { AdNetwork::current().consent().Choose(true); }

void AdScreen::DeclineConsent() { AdNetwork::current().consent().Choose(false); }

}  // namespace cw

#pragma once
#include <functional>

#include "platform/Component.h"

namespace eng {
class Button;
class Object;
class ScrollView;
}  // namespace eng

namespace game {

// Two arrows that page an item list a page at a time with a smooth slide, and switch
// themselves on and off by where the list is. Shared by the lists that page this way (the nail
// salon's items, the ring's, the tutorial's pointer at them).
class SecondaryButtonsNavigation : public eng::Component {
 public:
  enum class DirectionsOfTravel { Vertical = 0, Horizontal = 1 };
  enum class Directions { UpOrLeft = 0, DownOrRight = 1 };
  static inline SecondaryButtonsNavigation* instance = nullptr;

  DirectionsOfTravel DirectionOfTravel = DirectionsOfTravel::Vertical;
  Directions Direction = Directions::UpOrLeft;  // of the running slide
  eng::Button* UpOrLeft = nullptr;
  eng::Button* DownOrRight = nullptr;
  eng::Object* content = nullptr;  // the list content that slides
  eng::ScrollView* Scroll = nullptr;
  bool canMove = false;    // a slide is running
  float AmountToMove = 0;  // one page, in the content's local units
  float Step = 0;
  float FinalPos = 0;
  float TopMostValue = 0;
  float ViewportError = 0;  // added to the far end
  float MaxValue = 0;
  // Asked before an arrow pages: a scene whose list only pages while its panel is open says
  // so here. Unset: always.
  std::function<bool()> CanPage;

  void PageUpOrLeft();
  void PageDownOrRight();

  void created() override;
  void every_frame() override;
  void after_every_frame() override;
  const char* type_name() const override { return "SecondaryButtonsNavigation"; }

 private:
  bool Ignored() const;
  bool Horizontal() const { return DirectionOfTravel == DirectionsOfTravel::Horizontal; }
  float Position() const;
  void MoveTo(float at);
  void Start(Directions d);
};

}  // namespace game

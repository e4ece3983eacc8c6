#include "engine/ui/ui_content_types.h"

#include "engine/assets/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/fit_to_content.h"
#include "engine/ui/image.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_box.h"

namespace engine {

void RegisterUiContentTypes(ComponentRegistry& registry) {
  registry.AddEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                              {"UpperCenter", TextAnchor::UpperCenter},
                                              {"UpperRight", TextAnchor::UpperRight},
                                              {"MiddleLeft", TextAnchor::MiddleLeft},
                                              {"MiddleCenter", TextAnchor::MiddleCenter},
                                              {"MiddleRight", TextAnchor::MiddleRight},
                                              {"LowerLeft", TextAnchor::LowerLeft},
                                              {"LowerCenter", TextAnchor::LowerCenter},
                                              {"LowerRight", TextAnchor::LowerRight}});

  registry.AddComponentType<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);

  registry.AddComponentType<UiBox>("UiBox")
      .Field("anchorLowerLeft", &UiBox::anchorLowerLeft)
      .Field("anchorUpperRight", &UiBox::anchorUpperRight)
      .Field("pivot", &UiBox::pivot)
      .Field("sizeBeyondAnchors", &UiBox::sizeBeyondAnchors)
      .Field("offsetFromAnchors", &UiBox::offsetFromAnchors);

  registry.AddComponentType<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("receivesPresses", &Graphic::receivesPresses);

  registry.AddComponentType<Text, Graphic>("Text")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("shrinkToFit", &Text::shrinkToFit)
      .Field("minFontSize", &Text::minFontSize)
      .Validate([](const Text& t, ReadContext& ctx, const std::string& pointer) {
        if (t.fontSize < 1 || t.fontSize > 1000) {
          ctx.Error(pointer + "/fontSize", "the font size must lie between 1 and 1000");
        }
        if (t.minFontSize < 1 || t.minFontSize > t.fontSize) {
          ctx.Error(pointer + "/minFontSize",
                    "the smallest font size must lie between 1 and the font size");
        }
      });

  registry.AddEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                            {"Sliced", ImageType::Sliced},
                                            {"Tiled", ImageType::Tiled},
                                            {"Filled", ImageType::Filled}});
  registry.AddEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                              {"Vertical", FillMethod::Vertical},
                                              {"Radial90", FillMethod::Radial90},
                                              {"Radial180", FillMethod::Radial180},
                                              {"Radial360", FillMethod::Radial360}});
  registry.AddComponentType<Image, Graphic>("Image")
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component itself
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Property<float>(
          "fillAmount", [](const Image& i) { return i.fillAmount(); },
          [](Image& i, float amount) { i.SetFillAmount(amount); });

  registry.AddComponentType<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Method("Click", &Button::Click);

  registry.AddComponentType<TouchArea>("TouchArea")
      .Field("onPointerDown", &TouchArea::onPointerDown)
      .Method("Press", &TouchArea::Press);

  registry.AddComponentType<CanvasGroup>("CanvasGroup")
      .Property<float>(
          "alpha", [](const CanvasGroup& g) { return g.alpha(); },
          [](CanvasGroup& g, float alpha) { g.SetAlpha(alpha); })
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksPresses", &CanvasGroup::blocksPresses);

  registry.AddRecordType<RectOffset>("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
  registry.AddComponentType<LineLayout>("LineLayout")
      .Field("padding", &LineLayout::padding)
      .Field("spacing", &LineLayout::spacing)
      .Field("childAlignment", &LineLayout::childAlignment)
      .Field("childControlWidth", &LineLayout::childControlWidth)
      .Field("childControlHeight", &LineLayout::childControlHeight)
      .Field("childForceExpandWidth", &LineLayout::childForceExpandWidth)
      .Field("childForceExpandHeight", &LineLayout::childForceExpandHeight)
      .Field("reverseArrangement", &LineLayout::reverseArrangement);
  registry.AddComponentType<RowLayout, LineLayout>("RowLayout");
  registry.AddComponentType<ColumnLayout, LineLayout>("ColumnLayout");

  using FitMode = FitToContent::FitMode;
  registry.AddEnum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                        {"MinSize", FitMode::MinSize},
                                        {"PreferredSize", FitMode::PreferredSize}});
  registry.AddComponentType<FitToContent>("FitToContent")
      .Field("horizontalFit", &FitToContent::horizontalFit)
      .Field("verticalFit", &FitToContent::verticalFit)
      .Field("maxSize", &FitToContent::maxSize)
      .Validate([](const FitToContent& f, ReadContext& ctx, const std::string& pointer) {
        if (!(f.maxSize.x >= 0.0f && f.maxSize.y >= 0.0f)) {
          ctx.Error(pointer + "/maxSize", "a largest size cannot be negative (0 sets no limit)");
        }
      });
}

}  // namespace engine

#pragma once

#include <string>

namespace engine {
class ReadContext;
}

// Reports, against `pointer`, a screen that could not open: no templates/NAME.json, or a
// root without the screen component (the class registered under NAME when there is one, else
// any BaseUI). For the validators of content that opens the screen NAME.
void CheckScreenTemplate(engine::ReadContext& ctx, const std::string& pointer,
                         const std::string& name);

// Reports, against `pointer`, a "Toast" template that is missing, has no Toast on its root or
// no text label to show.
void CheckToastTemplate(engine::ReadContext& ctx, const std::string& pointer);

// Checks every UIDict screen the content provides a template for, and the toast.
void CheckScreensOfManager(engine::ReadContext& ctx, const std::string& pointer);

// Reports, against `pointer` (a shop's Options), more offers than the saw catalogue has models
// after the default one: offer i shows model i + 1, and model 0 is never offered.
void CheckShopOffers(engine::ReadContext& ctx, const std::string& pointer, size_t offers);

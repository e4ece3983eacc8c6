#pragma once

namespace engine {

class ComponentRegistry;

// Registers the UI components (Canvas, UiBox, Text, Image, Button, TouchArea,
// CanvasGroup, the line layouts, FitToContent) with their fields.
void RegisterUiContentTypes(ComponentRegistry& registry);

}  // namespace engine

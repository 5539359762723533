/*
 * Names the settings by which the layout can be asked for a value.
 */
#pragma once
// (being written)
namespace writer {
enum class SettingField { FontSize, LineInterval, RightField, CanvasWidth, CanvasHeight };
}

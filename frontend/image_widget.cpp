#include "frontend/image_widget.h"

ImageWidget cursorWidget;

void ImageWidget::load(const std::string&, int, int, int, int, int) {}

void ImageWidget::place(int x_, int y_, int width_, int height_, float depth_, uint32_t colour_) {
  x = x_;
  y = y_;
  width = width_;
  height = height_;
  depth = depth_;
  colour = colour_;
}

void ImageWidget::update(int, int, float, bool) {}

void ImageWidget::draw(platform::Device*) {}

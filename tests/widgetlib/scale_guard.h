// The widget scale is class-wide and never switched off by the library, so
// every test that touches it puts it back.
#pragma once

#include <gtest/gtest.h>

#include <guichan/widget.hpp>

class ScaleGuard : public ::testing::Test {
 protected:
  void TearDown() override {
    gcn::Widget::mScaleX = 1.0f;
    gcn::Widget::mScaleY = 1.0f;
    gcn::Widget::mScaleEnabled = false;
  }
};

#include "framework/Validators.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/base/ScopedValue.h"
#include "platform/win/Dialog.h"

namespace {

std::string shownMessage;

void CALLBACK DismissMessageBox(HWND, UINT, UINT_PTR, DWORD) {
    constexpr int kMessageTextId = 0xFFFF;
    if (const HWND box = FindWindowA("#32770", nullptr)) {
        shownMessage = CWindow(box).Item(kMessageTextId).GetText();
        EndDialog(box, IDOK);
    }
}

/// The message with which the check abandons the exchange; empty when it passes.
std::string Refusal(auto check, auto... arguments) {
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, DismissMessageBox);
    const ScopeExit stopTimer([&] { KillTimer(nullptr, timer); });
    CDataExchange exchange(CWindow(), Exchange::FromControls);
    try {
        EXPECT_TRUE(check(exchange, arguments...));
        return {};
    } catch (const CDataExchange::Abandoned&) {
        return std::exchange(shownMessage, {});
    }
}

}  // namespace

TEST(Validators, RefuseValuesOutsideTheirLimits) {
    EXPECT_EQ(Refusal(MinMaxDouble, 100.09, 0, 100, 6), "");
    EXPECT_EQ(Refusal(MinMaxDouble, 100.2, 0, 100, 6), "Bitte geben Sie eine Zahl zwischen 0 und 100 ein.");
    EXPECT_EQ(Refusal(MinDouble, 1.5, 1.5), "");
    EXPECT_EQ(Refusal(MinDouble, 1.499, 1.5), "Bitte geben Sie eine Zahl gr\366\337er als 1.5 ein.");
    EXPECT_EQ(Refusal(MinMaxInt, 9, -1, 9), "");
    EXPECT_EQ(Refusal(MinMaxInt, 10, -1, 9), "Bitte geben Sie eine Zahl zwischen -1 und 9 ein.");
}

TEST(Validators, CheckNothingOnTheWayToTheControls) {
    CDataExchange exchange(CWindow(), Exchange::ToControls);
    EXPECT_TRUE(MinMaxDouble(exchange, 5, 0, 1, 3) && MinDouble(exchange, 0, 1) && MinMaxInt(exchange, 5, 0, 1));
}

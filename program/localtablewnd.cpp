/*
 * Runs the table host inside the client, driven by a window timer. Connect makes the link and
 * keeps the table's end, Start hands that end to a new host and sets the timer, and each tick then
 * pumps the host.
 */
#include "program/localtablewnd.h"

#include "platform/mfc/uiloop.h"
#include "platform/room/inprocessroom.h"

namespace {

constexpr UINT_PTR kPumpTimer = 1;
constexpr UINT kPumpMs = 10;

}  // namespace

uint64_t LocalTableWnd::LoopClock::NowMs() { return UiLoop::Main().NowMs(); }

LocalTableWnd::LocalTableWnd(const TableHostConfig& config) : m_config(config) {}

LocalTableWnd::~LocalTableWnd() { KillTimer(kPumpTimer); }

std::unique_ptr<RoomChannel> LocalTableWnd::Connect() {
  auto ends = MakeInProcessRoomLink();
  m_pRoomEnd = std::move(ends.second);
  return std::move(ends.first);
}

void LocalTableWnd::Start() {
  // A call before Connect has no end to seat, and a second call must not replace the running host;
  // both do nothing.
  if (m_pHost != nullptr || m_pRoomEnd == nullptr) return;
  m_pHost = std::make_unique<TableHost>(m_config, m_clock);
  m_pHost->SeatClient(std::move(m_pRoomEnd));
  SetTimer(kPumpTimer, kPumpMs, nullptr);
}

LRESULT LocalTableWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kPumpTimer && m_pHost != nullptr) {
    m_pHost->Pump();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

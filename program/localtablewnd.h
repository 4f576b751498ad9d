// The local table inside the client program, on the client's own UI loop: a
// window whose timer pumps the table every 10 ms on the loop's clock (the
// real clock in a window, the frame loop's clock headless), so that the table
// and the client keep one time however fast a headless run goes. The player
// sits in chair 0, the computer in chair 1.
#pragma once

#include <memory>

#include "platform/mfc/cwnd.h"
#include "platform/room/roomchannel.h"
#include "server/tableclock.h"
#include "server/tablehost.h"

class LocalTableWnd : public CWnd {
 public:
  explicit LocalTableWnd(const TableHostConfig& config);
  ~LocalTableWnd() override;

  // The client's end of its link to the table; the table takes the other end
  // when it starts.
  std::unique_ptr<RoomChannel> Connect();
  // Opens the table once the client's UI loop runs on its final clock.
  void Start();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The UI loop's clock, as the table reads time.
  class LoopClock : public TableClock {
   public:
    uint64_t NowMs() override;
  };

  TableHostConfig m_config;
  LoopClock m_clock;
  std::unique_ptr<TableHost> m_pHost;
  std::unique_ptr<RoomChannel> m_pRoomEnd;  // the table's end until Start
};

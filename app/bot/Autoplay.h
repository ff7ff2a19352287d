#pragma once
// `shopfront --autoplay`: a bot that plays the store like a careful new player.
// It only reads what a player could see (shown buttons and labels, what stands
// on the shelves and in the boxes) and acts through the scripted-play actions,
// so it goes down the same input path as a person with a mouse.
#include <cstdint>
#include <string>

namespace App::Bot {

// What the bot has done and seen so far; the numbers of the summary lines.
struct Tally {
  double StartCash = -1;    // the balance when the bot first read it
  double Cash = 0;          // the balance on the HUD now
  double Purchases = 0;     // everything the bot paid: orders, licences, counters, sweeps
  double Sales = 0;         // what customers paid at the counter
  double EmployeeSales = 0; // what employee counters sold, as their toasts tell
  double Orders = 0;        // the part of Purchases paid for orders (stock and furniture)
  int EmployeeServed = 0;   // customers an employee counter sold to, one toast each
  int DaysEnded = 0;        // NEXT DAY presses
  int Level = 0;
  int UnitsOrdered = 0;     // units in the boxes the bot paid for
  int UnitsOnShelves = 0;
  int UnitsInBoxes = 0;
  int UnitsSold = 0;        // units scanned at the counter or laid on an employee counter
  int Served = 0, ServedCard = 0, ServedCash = 0;
  int Actions = 0, Refused = 0;  // actions tried, and those the game did not take
  int Faults = 0;                // checks of the long run that failed
};

// Starts the bot in the running game (after the first scene is loaded). The
// seed varies its choices; the same seed plays the same game frame by frame.
void Start(uint64_t seed);
const Tally& Current();
// One line for the log: "autoplay 3:00 cash 412.50 level 1 shelves 21 boxes 6 served 4 by-card 2 by-cash 2
// sales 36.20 employee 0.00 purchases 124.10 start 500.00 delivered 33 sold 9 faults 0 orders 124.10
// employee-served 0 days 0".
std::string SummaryLine(const std::string& label);

}  // namespace App::Bot

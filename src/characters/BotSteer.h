#pragma once
#include "characters/Bots.h"

// Steering shared by the bots: a new destination also resumes an agent that a
// teleport left stopped; halting means heading for the spot the bot stands on.
class BotSteer {
 public:
  static void GoTo(Bots& bot, const bh::vec3& target) {
    if (bh::NavMeshAgent* agent = bot._NavMeshAgent.Get()) agent->SetDestination(target);
  }
  static void Halt(Bots& bot) { GoTo(bot, bot.transform()->position()); }
  static float DistanceTo(const Bots& bot, const bh::vec3& p) { return glm::distance(bot.transform()->position(), p); }
};

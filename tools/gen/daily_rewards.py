#!/usr/bin/env python3
"""Writes the built-in daily-reward chain (assets/DataRoot/daily_rewards_collection.json and
assets/DataRoot/RewardCollection.json): seven sets, the first unlocked, closing from the
seventh back to the first, one interval of 24 hours. tools/gen/remote_config.py serves the
same chain. Run from the repository root."""
import json

AMOUNTS = [(100, 5), (200, 0), (250, 2), (300, 0), (400, 5), (500, 0), (750, 10)]

def collection():
    sets = []
    for i, (coins, diamonds) in enumerate(AMOUNTS, start=1):
        amounts = [{"SelectedType": 1, "Amount": coins}]
        if diamonds:
            amounts.append({"SelectedType": 2, "Amount": diamonds})
        sets.append({"Key": f"rewardSet{i}", "NextKey": f"rewardSet{i % len(AMOUNTS) + 1}",
                     "Status": 1 if i == 1 else 0,
                     "Rewards": [{"Key": f"day{i}", "Rewards": amounts}]})
    return {"StartSetKey": "rewardSet1", "LoopSetKey": "rewardSet1", "RewardIntervalTime": 24.0,
            "ClaimTimeStamp": 0, "PopupShownTimeStamp": 0, "UnlocksAfter": 0, "RewardSets": sets}

if __name__ == "__main__":
    for name in ("daily_rewards_collection", "RewardCollection"):
        with open(f"assets/DataRoot/{name}.json", "w", encoding="utf-8") as f:
            json.dump(collection(), f, indent=1)
            f.write("\n")

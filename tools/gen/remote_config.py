#!/usr/bin/env python3
"""Writes assets/server/remote_config.json: the remote-configuration document the local
content server hands out, with a well-formed value for every key the game reads.
Run from the repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import daily_rewards  # noqa: E402

def text(path):
    with open(path, encoding="utf-8") as f:
        return f.read().strip()

doc = {
    "owned_tag": 1, "show_cooldowntimer": 1, "toggle_whatsnew_popup": 1, "ftue_game_flow_on": 0,
    "att_session_count": 3, "localization_text_key": json.dumps({"wvt": "watch_text"}),
    "no_ads_text_visible": 1, "multiplayerUnlock": 2000, "multiplayerUnlockViaLevel": 5,
    "defaultLevelsUnlocked": 3, "default_mp_unlocked_level": 1, "ingame_interstitial": 1,
    "interstitial_timer": 90, "endscreen_interstitial_timer": 60, "reward_interstitial_interval": 3,
    "app_feedback_level": 6, "mandatory_item": "dress,shoes", "show_score_in_scorecard": 1,
    "PreviewScreenToggleScoreCard": 1, "SortHAndP": 1, "grace_plays": 3, "multiplayer_timer": 60,
    "remote_score_data": json.dumps(json.loads(text("assets/Configs/Scoring.json"))),
    "remote_score_data_se": json.dumps(json.loads(text("assets/Configs/ScoringSE.json"))),
    "SpecialEvent_Config": json.dumps({"specialEventSet": 1, "metaBundleName": "se_set_1",
                                       "metaBundleVersion": 1, "unlocksAfterLevel": 3}),
    # The video-price table in its own form: the first levels of each mode ask fewer videos.
    "rvDiscountData": json.dumps({
        "default_SP_Coins_RVConverter": 1000, "default_MP_Coins_RVConverter": 1000,
        "default_SP_Diamond_RVConverter": 1.0, "default_MP_Diamond_RVConverter": 1.0,
        "SP_RVConverter": [{"coinConverterValue": 1500, "diamondConverterValue": 1.5}] * 10
                          + [{"coinConverterValue": 1250, "diamondConverterValue": 1.25}] * 20,
        "MP_RVConverter": [{"coinConverterValue": 1500, "diamondConverterValue": 1.5}] * 15}),
    # The in-game ad break's rewards, given in this order: coins, diamonds, more coins.
    "InterstitialAdReward_Config": json.dumps({"isRandom": False, "interstitialRewards": [
        {"rewardType": 0, "rewardValue": 50}, {"rewardType": 1, "rewardValue": 2},
        {"rewardType": 0, "rewardValue": 100}]}),
    "gift_interval_time": "4", "bridal_perks_on": 0, "bridal_perks_video_count": "2",
    "bridal_perks_coins_interval_time": "14400", "bridal_perks_diamonds_interval_time": "21600",
    "bridal_perks_coins_random_values": "500,750,1000", "bridal_perks_diamonds_random_values": "1,2,3",
    "multiplayer_bonus_multiplier": 2, "additional_multiplayer_timecost": 5,
    "additional_multiplayer_seconds": 30, "multiplayer_response_time": 8,
    "ingame_coinpack_order": "coinpack4,coinpack8,coinpack6",
    "ingame_diamondpack_order": "diamondpack4,diamondpack8,diamondpack6",
    "SinglePlayeUnlock": 1000, "SinglePlayeUnlockViaLevel": 3,
    "reward_box_coin_multiplier": "100,150,200,250,300", "vip_box_diamond_collection": "1,1,2,2,3",
    "scorecard_color": "1,2,3", "insufficient_toggle_deficit": "500",
    "compare_screen_idle_time": 10, "also_play_sequence": "alsoplay,iap,alsoplay,iap,alsoplay",
    "remote_config_cache_seconds": 30,
    "latest_version": "3.0", "coin_balance": 2000, "diamond_balance": 20, "diamond_range": 5,
    "download_timeout": 30, "app_rater_level": 4, "FreeVideo_OwnSeconds": 300,
    "asset_bundle_url": "https://content.lookduel.example/content/pmk/Android/3_4/live/Android/",
    "store_watch_video_reward_coin": 100, "store_watch_video_reward_diamond": 2,
    "show_offer_creative_template": "A", "show_watch_video_sd": 1, "show_watch_video_mp": 1,
    "one_video_equivalent_coin": 1000, "one_video_equivalent_diamond": 1, "watch_video_position": 1,
    "interstitial_timer_ftue": 150, "UseOnceVideoConveter": 0.5, "UseOnceEnable": 1,
    "item_unlock_options_threshold_coins": 10000, "time_purchase_video_count": 1,
    "show_watch_video_timeup": 1, "preview_grey_button": 1, "diamond_reward_per_score": "0,0,0,0,0,1,1,2,2,3",
    "video_reward_multiply_seq": "2,3,2,4", "locked_item_data": text("assets/locked_item_data.txt"),
    "rewarded_interstitials": 0,
    "looking_for_ads_timer": 10, "disableAutoFeedbackPopup": 1,
    "coinMultiplierDataUrl": text("assets/CoinMultiplier/coinMultiplierDataUrl.json"),
    "multiplayer_coin_multiplier_url": text("assets/CoinMultiplier/multiplayer_coin_multiplier_url.json"),
    "outfit_category_data_url": text("assets/OutFitCategory/outfit_category_data_url.json"),
    "multiplayer_outfit_category": text("assets/OutFitCategory/multiplayer_outfit_category.json"),
    # the daily-reward chain (switch and chain) and the perks' values are served as shipped
    "show_daily_reward": 1, "daily_rewards_collection": json.dumps(daily_rewards.collection()),
    # read by the promotions (the rest from served_promotions.json below)
    "show_upsell_pavu": 0,
}

# The promotions, the special offers and the store's packs as the content server serves them
# ("{content_server}" stands for the server's own address): served_promotions.json holds the
# JSON-text values as documents (written back compact) and the plain ones as they are.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "served_promotions.json"), encoding="utf-8") as f:
    served = json.load(f)
for key, value in served["json_texts"].items():
    doc[key] = json.dumps(value, separators=(",", ":"), ensure_ascii=False)
doc.update(served["values"])

with open("assets/server/remote_config.json", "w", encoding="utf-8") as f:
    json.dump(doc, f, indent=2, ensure_ascii=False)
    f.write("\n")

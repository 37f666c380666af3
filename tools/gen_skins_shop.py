#!/usr/bin/env python3
"""Writes the skins shop's screens: the shop panel Skins/UI/PanelSkins (with
its preview camera and stage), the entry templates Skins/UI/PanelSkinItem and
Skins/UI/PanelSkinItemNull, the gift popup UI/ImageGift (with the camera and
stage it films) and the lock sprite. Run from anywhere:
    python3 tools/gen_skins_shop.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import *  # noqa: E402,F401,F403

# Layers of the two little stages: only their own cameras draw them.
PREVIEW_LAYER = 9
GIFT_LAYER = 10
# Far below every level, out of reach of the scene cameras' far planes.
PREVIEW_AT = (0, -600, 0)
GIFT_AT = (40, -600, 0)
CELL = 150


def lock_sprite():
    def pixel(x, y):
        def on(px, py):
            body = 14 <= px <= 50 and 28 <= py <= 56
            r = math.hypot(px - 32, py - 28)
            shackle = 11 <= r <= 17 and py <= 28
            hole = math.hypot(px - 32, py - 40) < 4 or (30 <= px <= 34 and 40 <= py <= 49)
            return (body and not hole) or shackle
        hits = sum(on(x + dx / 4, y + dy / 4) for dx in range(4) for dy in range(4))
        return (255, 255, 255, hits * 255 // 16)
    write_png("UI/Hunt/lock.png", 64, 64, pixel)


def preview_stage():
    """The model the shop dresses in each skin and the camera that films it
    into the shop's render texture (which the shop creates)."""
    def model(name, oid, slots):
        # Turned a little off the camera: the face and one side show.
        return {"name": name, "layer": PREVIEW_LAYER, "position": [0, 0, 0], "rotation": [0, 20, 0],
                "components": [
                    {"type": "SkinnedMeshRenderer", "id": oid,
                     "fields": {"model": "Models/Player", "materials": slots}},
                    {"type": "Animator", "fields": {"controller": "Models/Player", "startState": "idle"}},
                    {"type": "SkinShape", "fields": {"_SkinnedMeshRenderer": {"ref": oid}}}]}
    grey = "Skins/Players/0"
    return {"name": "PreviewStage", "position": list(PREVIEW_AT), "children": [
        {"name": "PreviewCamera", "position": [0, 1.1, 4.0], "rotation": [0, 180, 0], "components": [
            {"type": "Camera", "id": "cam", "fields": {"fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 20,
                                                       "backgroundColor": "#2a3444", "cullingMask": 1 << PREVIEW_LAYER,
                                                       "depth": -10}},
            {"type": "CameraSkinClass"}]},
        {"name": "PreviewFloor", "layer": PREVIEW_LAYER, "position": [0, -0.05, 0], "scale": [3, 0.1, 3],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{"color": "#3f88c5"}]}}]},
        model("PreviewFull", "full", []),
        model("PreviewBody", "body", [grey, grey, grey]),
        model("PreviewLegs", "legs", [grey, grey, grey]),
    ]}


def shop_panel():
    grid = ui("Content", [rect((0, 0.5), (40 + 318, -25), (4 * CELL + 3 * 12, 3 * CELL + 2 * 12)),
                          {"type": "GridLayoutGroup", "fields": {"cellSize": [CELL, CELL], "spacing": [12, 12],
                                                                 "constraintCount": 4}}], oid="content")
    side = [
        ui("HeroFrame", [rect((1, 1), (-200, -195), (300, 300)), image(SHADE, False)], [
            ui("ImageHeroSelect", [stretch(6), image(WHITE, False)], oid="hero")]),
        ui("Description", [rect((1, 1), (-200, -440), (320, 180))]
           + text_comps("", 26, "UpperLeft", SOFT), oid="desc"),
        button("ButtonBuy", rect((1, 0), (-200, 70), (300, 90)), PLAY, "root", "SkinsShop._BuySkin", "Buy", 38,
               tid=6, oid="buy"),
        button("ButtonUse", rect((1, 0), (-200, 70), (300, 90)), PRIMARY, "root", "SkinsShop._UseSelectSkin",
               "Apply", 38, tid=7, oid="use"),
    ]
    top = [
        ui("ShopIcon", [rect((0, 1), (70, -50), (64, 64)), image(WHITE, False, "UI/Hunt/shirt")]),
        ui("CoinIcon", [rect((0, 1), (150, -50), (52, 52)), image(WHITE, False, "Textures/UI/coins")]),
        label("MoneyText", "0", 38, rect((0, 1), (290, -50), (220, 60)), align="MiddleLeft", color=GOLD,
              oid="money"),
        button("ButtonClose", rect((1, 1), (-55, -50), (80, 80)), DANGER, "root", "SkinsShop._Close", "X", 44),
    ]
    panel = ui("Panel", [rect(size=(1220, 680)), image(PANEL)], top + [grid] + side)
    shop = {"type": "SkinsShop", "fields": {
        "_SetupFull": True, "_SetupBody": False, "_SetupLegs": False,
        "_CameraSkin": {"ref": "cam"}, "_MeshRendererFull": {"ref": "full"}, "_MeshRendererBody": {"ref": "body"},
        "_MeshRendererLegs": {"ref": "legs"}, "_content": {"ref": "content"}, "_ButtonBuy": {"ref": "buy"},
        "_ButtonUse": {"ref": "use"}, "_ImageHeroSelect": {"ref": "hero"}, "_DescriptionText": {"ref": "desc"},
        "_MoneyText": {"ref": "money"}}}
    # Above the controls layer (5) and the settings panel (30): nothing of the
    # match takes the shop's taps.
    root = canvas("PanelSkins", 35, [shop], [ui("Shade", [stretch(), image("#000000a0")]), panel, preview_stage()])
    write("Skins/UI/PanelSkins.prefab.json", root)


def entry_templates():
    item = ui("PanelSkinItem", [
        rect(size=(CELL, CELL)), image(SLOT),
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": "root"}, "method": "PanelSkinItem._ClickSelf"}]}},
        {"type": "PanelSkinItem", "fields": {"_Image": {"ref": "pic"}, "_Text": {"ref": "price"},
                                             "_ImageLock": {"ref": "lock"}, "_ImageWorn": {"ref": "worn"}}}], [
        ui("Picture", [stretch(5), image(WHITE, False)], oid="pic"),
        ui("Lock", [rect((0, 1), (30, -30), (44, 44)), image("#ffffffe0", False, "UI/Hunt/lock")], oid="lock"),
        ui("Worn", [rect((1, 1), (-28, -28), (44, 44)), image(PLAY, False, "UI/Hunt/check")], oid="worn"),
        ui("PriceBand", [rect((0, 0), (0, 20), (0, 40), anchor_max=(1, 0)), image("#000000a8", False)]),
        label("Price", "0", 28, rect((0, 0), (0, 20), (0, 40), anchor_max=(1, 0)), color=GOLD, oid="price"),
    ], oid="root")
    write("Skins/UI/PanelSkinItem.prefab.json", item)
    write("Skins/UI/PanelSkinItemNull.prefab.json",
          ui("PanelSkinItemNull", [rect(size=(CELL, CELL)), image("#3a445260", False)], oid="root"))


def gift_popup():
    # The camera films a little heap of gifts behind the new skin's picture.
    pieces = []
    colours = ["#ffc83d", "#e8602c", "#3f8f3a", "#2f6fb5", "#c0262c", "#9c4dcc"]
    for i in range(12):
        a = i * 2 * math.pi / 12
        pieces.append({"name": f"Gift{i}", "layer": GIFT_LAYER,
                       "position": [round(3.2 * math.cos(a), 3), round(1.6 * math.sin(a), 3), 0],
                       "rotation": [i * 17 % 90, i * 29 % 90, i * 11 % 90], "scale": [0.6, 0.6, 0.6],
                       "components": [{"type": "MeshRenderer", "fields": {
                           "mesh": "box", "materials": [{"color": colours[i % len(colours)], "unlit": True}]}}]})
    stage = {"name": "GiftStage", "position": list(GIFT_AT), "children": [
        {"name": "GiftCamera", "position": [0, 0, -6], "components": [
            {"type": "Camera", "id": "giftcam", "fields": {"fieldOfView": 50, "farClipPlane": 30, "depth": -9,
                                                           "backgroundColor": "#1b2740",
                                                           "cullingMask": 1 << GIFT_LAYER}}]}] + pieces}
    card = ui("Card", [rect(size=(760, 560)), image(PANEL)], [
        ui("RawImage", [stretch(8), image(WHITE, False)], oid="raw"),
        ui("Star", [rect((0.5, 1), (0, -70), (90, 90)), image(GOLD, False, "UI/Hunt/star")]),
        ui("GiftFrame", [rect((0.5, 0.5), (0, 10), (300, 300)), image(SHADE, False)], [
            ui("GiftPicture", [stretch(6), image(WHITE, False)], oid="gift")]),
        button("ButtonGiftClose", rect((0.5, 0), (0, 70), (300, 86)), PLAY, "root", "ImageGift._Close", "Close", 36,
               tid=26),
    ])
    root = canvas("ImageGift", 45, [{"type": "ImageGift", "fields": {
        "_Camera": {"ref": "giftcam"}, "_RawImage": {"ref": "raw"}, "_ImageGift": {"ref": "gift"}}}],
        [ui("Shade", [stretch(), image("#000000a0")]), card, stage])
    write("UI/ImageGift.prefab.json", root)


if __name__ == "__main__":
    lock_sprite()
    shop_panel()
    entry_templates()
    gift_popup()
    print("wrote", os.path.join(RES, "Skins", "UI"))

#!/usr/bin/env python3
"""Cuts the heroine's layer library (source/heroine-layers.svg, one space for every layer: x = 0 the
centre line, floor y = 1260) into the parts of her rig, and writes heroine.rig with every slot,
picture, skin and animation. Variants (lipstick and shadow shades, outfit colours) come from one
layer and a palette. Needs rsvg-convert (librsvg) to find each part's extent.

Run from the repository root after changing a layer, a palette or the piece list:
    python3 content/rigs/heroine/heroine-art.py
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cast_layers  # noqa: E402
import task_layers  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SVGNS = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVGNS)
FLOOR = 1260.0          # floor line of the layer space; rig y = FLOOR - svg y
WINDOW = (-340, -20, 680, 1320)   # the part of the layer space every layer lies in
MARGIN = 4              # units kept around a part's drawn extent


# ---------------------------------------------------------------------------------------------
# Layers of our own, drawn in the same space as the library (added to its definitions)

EXTRA_LAYERS = """
<radialGradient id="floor-shadow"><stop offset="0" stop-color="#4A2545" stop-opacity=".32"/><stop offset=".7" stop-color="#4A2545" stop-opacity=".14"/><stop offset="1" stop-color="#4A2545" stop-opacity="0"/></radialGradient>
<linearGradient id="lid-skin" x2="0" y2="1"><stop offset="0" stop-color="#F9CFB4"/><stop offset=".45" stop-color="#FCD5B9"/><stop offset="1" stop-color="#FBD2B6"/></linearGradient>
<filter id="lid-soft" x="-10%" y="-20%" width="120%" height="140%"><feGaussianBlur stdDeviation=".7"/></filter>
<g id="shadow"><ellipse cx="4" cy="1258" rx="150" ry="20" fill="url(#floor-shadow)"/></g>
<!-- Closed lids: skin over the open eye, a crease, and a tapered lash line curving down -->
<g id="eyelids" transform="rotate(5 -30 235) scale(.93 1)">
  <g id="eyelid"><path d="M12 171C13 147 27 133 44 133C58 133 70 139 78 146L77 160C70 171 56 177 41 177C27 177 17 175 12 171Z" fill="url(#lid-skin)" filter="url(#lid-soft)"/>
  <path d="M24 154C33 148 49 147 60 152" fill="none" stroke="#E2A48E" stroke-width="1.2" opacity=".55"/>
  <path d="M15 163C27 174 50 175 64 161Q70 156 76 153Q72 159 67 163Q71 164 75 163Q69 168 63 166C50 178 27 177 15 163Z" fill="#3A1B30"/>
  <path d="M28 171L26 176M36 173.5L35 178.5M45 173.5L46 178" stroke="#3A1B30" stroke-width="1.3"/></g>
  <use href="#eyelid" transform="scale(-1 1)"/>
</g>
"""


# Colour variants of library layers: (new layer id, layer id, {colour: new colour}). The layer
# and every paint it uses are copied under new ids, so a variant never changes its source.
# Her hair dyed honey: the same locks, lighter.
HONEY = {"#B0603D": "#D99A4E", "#924530": "#B8773A", "#A9553A": "#CC8A45", "#7C382E": "#9A5A2C",
         "#56232A": "#6E3B22", "#7E382E": "#9A5A2C", "#4F2229": "#6E3B22"}

VARIANTS = [
    ("top-blouse-sky", "top-blouse", {"#FFF6EC": "#E6F4FF", "#F1D2CE": "#B8D8F2", "#BC8A8C": "#5F88B3",
                                      "#F25C93": "#FFC23C", "#E04A84": "#EBA423", "#A82F62": "#9C5A0C",
                                      "#FF86B0": "#FFE08A"}),
    ("top-blouse-mint", "top-blouse", {"#FFF6EC": "#E8FBF3", "#F1D2CE": "#A8E6CF", "#BC8A8C": "#2F8F72",
                                       "#F25C93": "#7B4BB7", "#E04A84": "#643A9E", "#A82F62": "#43217A",
                                       "#FF86B0": "#B48BE6"}),
    ("bottom-skirt-rose", "bottom-skirt", {"#1F8570": "#A82F62", "#1F9C84": "#C23A74", "#5FDAB4": "#FF8FB5",
                                           "#33BB98": "#E2527F", "#F25C93": "#7B4BB7", "#A82F62": "#43217A"}),
    ("bottom-skirt-sky", "bottom-skirt", {"#1F8570": "#1B559E", "#1F9C84": "#2A6FB8", "#5FDAB4": "#8FD0F7",
                                          "#33BB98": "#4DA6E6"}),
    ("bottom-skirt-plum", "bottom-skirt", {"#1F8570": "#43217A", "#1F9C84": "#55309A", "#5FDAB4": "#B48BE6",
                                           "#33BB98": "#7B4BB7", "#F25C93": "#FFC23C", "#A82F62": "#9C5A0C"}),
    ("dress-evening-teal", "dress-evening", {"#9562D2": "#3FC7A8", "#7B4BB7": "#23A487", "#54308F": "#0E6E5C",
                                             "#43246F": "#0B4F44", "#9A62CF": "#3CC9A0", "#F58BB6": "#B5F0DD",
                                             "#9A68D6": "#45CFAE", "#C7A0F2": "#A6F5D0", "#D9BCFA": "#D2FBEA",
                                             "#8A3F8C": "#177A66"}),
    ("dress-evening-rose", "dress-evening", {"#9562D2": "#F0588C", "#7B4BB7": "#D93A73", "#54308F": "#9C1F52",
                                             "#43246F": "#6E1239", "#9A62CF": "#E84C86", "#F58BB6": "#FFD0B5",
                                             "#9A68D6": "#F06797", "#C7A0F2": "#FFB3CE", "#D9BCFA": "#FFD9E4",
                                             "#8A3F8C": "#B02A62"}),
    ("hair-back-waves-honey", "hair-back-waves", HONEY),
    ("hair-front-waves-honey", "hair-front-waves", HONEY),
    ("shoes-strap-mint", "shoes-strap", {"#F25C93": "#3CC9A0", "#E04A84": "#23A487", "#A82F62": "#0E6E5C",
                                         "#FF86B0": "#A6F5D0", "#C23A74": "#1F9C84"}),
    ("blush-rose", "blush", {"#FF6B7E": "#F2477E"}),
    # a clean blush hoodie (its stains take the cloth's own tones), clean sky joggers, tanks, silver
    ("top-hoodie-pink", "top-hoodie", {"#6C6484": "#A8466E", "#8D86A6": "#D9759B", "#B3ACC6": "#F4A7C1",
                                       "#BDB7CE": "#F7B4CB", "#C3BDD3": "#F9BFD3", "#CAC4D9": "#FBCADB",
                                       "#7A4E34": "#F4A7C1", "#8E6246": "#F7B4CB", "#B08A66": "#F9BFD3",
                                       "#FF6B5E": "#F7B4CB", "#7A5C60": "#F4A7C1", "#6A5058": "#F4A7C1"}),
    ("bottom-joggers-sky", "bottom-joggers", {"#443A5C": "#2A5C8A", "#75709A": "#5A9AD0", "#C98F9E": "#5A9AD0",
                                              "#FFF6EC": "#5A9AD0"}),
    ("top-tank-mint", "top-tank", {"#B98F8E": "#2F8F72", "#EBCFCB": "#A8E6CF", "#FFF6EC": "#E8FBF3"}),
    ("top-tank-rose", "top-tank", {"#B98F8E": "#96205A", "#EBCFCB": "#FFB3CE", "#FFF6EC": "#FFE3EA"}),
    ("shoes-trainers-white", "shoes-trainers", {"#C9A9A6": "#E6E0EA", "#CDBAB8": "#EDE8F0", "#EFE4DA": "#FFFFFF",
                                                "#6A5058": "#FFFFFF", "#86707A": "#7A6E8A"}),
    ("shoes-gold-silver", "shoes-gold", {"#FFE596": "#FFFFFF", "#FFC23C": "#D5DAE4", "#E89B26": "#9AA3B5",
                                         "#B9771F": "#5E6678"}),
    ("accessory-hoops-silver", "accessory-hoops", {"#FFC23C": "#D5DAE4", "#B9771F": "#5E6678"}),
    ("dress-evening-gold", "dress-evening", {"#9562D2": "#F2C14E", "#7B4BB7": "#D9A02A", "#54308F": "#9C6A12",
                                             "#43246F": "#6E4A0C", "#9A62CF": "#E8B440", "#F58BB6": "#FFF0C8",
                                             "#9A68D6": "#F0BC48", "#C7A0F2": "#FFE08A", "#D9BCFA": "#FFF3B0",
                                             "#8A3F8C": "#B8801C"}),
    ("hair-back-chignon-honey", "hair-back-chignon", HONEY),
    ("hair-front-chignon-honey", "hair-front-chignon", HONEY),
    ("hair-back-bun-honey", "hair-back-bun", HONEY),
    ("hair-front-bun-honey", "hair-front-bun", HONEY),
    ("brows-calm-defined", "brows-calm", {"#70352E": "#4A1C24"}),
    ("brows-raised-defined", "brows-raised", {"#70352E": "#4A1C24"}),
    ("brows-worried-defined", "brows-worried", {"#70352E": "#4A1C24"}),
]


# ---------------------------------------------------------------------------------------------
# Bones: name, parent, position in the layer space (x, svg y)

BONES = [
    ("root", None, (0, FLOOR)),
    ("ground", "root", (0, FLOOR)),
    ("hips", "root", (0, 640)),
    ("chest", "hips", (0, 600)),
    ("head", "chest", (-10, 250)),
    ("hair-back", "head", (0, 120)),
    ("drops", "head", (0, 150)),
    ("sparkle", "chest", (0, 600)),
]

# Palettes of the make-up: name -> colour given to the layer's currentColor
LIPS = {"Coral": "#F2687F", "Rose": "#DE3A6E", "Berry": "#A8325E"}
LIDS = {"Coral": "#FF6B5E", "Plum": "#7B4BB7", "Gold": "#D9962B"}
MOUTHS = {"Base": "soft", "Laugh": "laugh", "Sad": "sad", "Surprised": "gasp"}

# Pieces, back to front: (slot = attachment name, bone, [(layer id, colour or None)])
PIECES = [
    ("shadow", "ground", [("shadow", None)]),
    ("hair-back-bun", "hair-back", [("hair-back-bun", None)]),
    ("hair-back-waves", "hair-back", [("hair-back-waves", None)]),
    ("hair-back-chignon", "hair-back", [("hair-back-chignon", None)]),
    ("hair-back-waves-honey", "hair-back", [("hair-back-waves-honey", None)]),
    ("hair-back-bob", "hair-back", [("hair-back-bob", None)]),
    ("hair-back-short", "hair-back", [("hair-back-short", None)]),
    ("hair-back-chignon-honey", "hair-back", [("hair-back-chignon-honey", None)]),
    ("hair-back-bun-honey", "hair-back", [("hair-back-bun-honey", None)]),
    ("legs", "hips", [("legs", None)]),
    ("torso", "chest", [("torso", None)]),
    ("arm-relaxed", "chest", [("arm-relaxed", None)]),
    ("arm-on-hip", "chest", [("arm-on-hip", None)]),
    ("base-shorts", "hips", [("bottom-shorts", None)]),
    ("shoes-trainers", "hips", [("shoes-trainers", None)]),
    ("shoes-strap", "hips", [("shoes-strap", None)]),
    ("shoes-strap-mint", "hips", [("shoes-strap-mint", None)]),
    ("shoes-gold", "hips", [("shoes-gold", None)]),
    ("shoes-gold-silver", "hips", [("shoes-gold-silver", None)]),
    ("shoes-trainers-white", "hips", [("shoes-trainers-white", None)]),
    ("bottom-joggers", "hips", [("bottom-joggers", None)]),
    ("bottom-joggers-sky", "hips", [("bottom-joggers-sky", None)]),
    ("top-tank", "chest", [("top-tank", None)]),
    ("top-tank-mint", "chest", [("top-tank-mint", None)]),
    ("top-tank-rose", "chest", [("top-tank-rose", None)]),
    ("top-hoodie", "chest", [("top-hoodie", None)]),
    ("top-hoodie-pink", "chest", [("top-hoodie-pink", None)]),
    ("top-blouse", "chest", [("top-blouse", None)]),
    ("top-blouse-sky", "chest", [("top-blouse-sky", None)]),
    ("top-blouse-mint", "chest", [("top-blouse-mint", None)]),
    ("bottom-skirt", "hips", [("bottom-skirt", None)]),
    ("bottom-skirt-rose", "hips", [("bottom-skirt-rose", None)]),
    ("bottom-skirt-sky", "hips", [("bottom-skirt-sky", None)]),
    ("bottom-skirt-plum", "hips", [("bottom-skirt-plum", None)]),
    ("dress-evening", "hips", [("dress-evening", None)]),
    ("dress-evening-teal", "hips", [("dress-evening-teal", None)]),
    ("dress-evening-rose", "hips", [("dress-evening-rose", None)]),
    ("dress-evening-gold", "hips", [("dress-evening-gold", None)]),
    ("acc-apron", "chest", [("apron", None)]),
    ("hand-on-hip", "chest", [("hand-on-hip", None)]),
    ("acc-bangle", "chest", [("accessory-bangle", None)]),
    ("acc-necklace", "chest", [("accessory-necklace", None)]),
    ("head", "head", [("head", None)]),
    ("marks-smudges", "head", [("smudges", None)]),
    ("marks-freckles", "head", [("freckles", None)]),
    ("cheeks-blush", "head", [("blush", None)]),
    ("cheeks-rose", "head", [("blush-rose", None)]),
] + [("lids-" + k.lower(), "head", [("eye-shadow", c)]) for k, c in LIDS.items()] + [
    ("eyes-open", "head", [("eyes-open", None)]),
    ("eyes-happy", "head", [("eyes-happy", None)]),
    ("eyes-sad", "head", [("eyes-sad", None)]),
    ("eyes-wide", "head", [("eyes-wide", None)]),
    ("eyelids", "head", [("eyelids", None)]),
    ("mouth-soft", "head", [("mouth-soft", None)]),
    ("mouth-laugh", "head", [("mouth-laugh", None)]),
    ("mouth-sad", "head", [("mouth-sad", None)]),
    ("mouth-gasp", "head", [("mouth-gasp", None)]),
] + [("lips-%s-%s" % (shade.lower(), m), "head", [("lipstick-" + m, c)])
     for shade, c in LIPS.items() for m in MOUTHS.values()] + [
    ("tear", "head", [("tear", None)]),
    ("tmp-foam", "head", [("tmp-foam", None)]),
    ("tmp-water", "drops", [("tmp-water", None)]),
    ("tmp-clippings", "drops", [("tmp-clippings", None)]),
    ("acc-hoops", "head", [("accessory-hoops", None)]),
    ("acc-hoops-silver", "head", [("accessory-hoops-silver", None)]),
    ("hair-front-bun", "head", [("hair-front-bun", None)]),
    ("hair-front-waves", "head", [("hair-front-waves", None)]),
    ("hair-front-chignon", "head", [("hair-front-chignon", None)]),
    ("hair-front-waves-honey", "head", [("hair-front-waves-honey", None)]),
    ("hair-front-chignon-honey", "head", [("hair-front-chignon-honey", None)]),
    ("hair-front-bun-honey", "head", [("hair-front-bun-honey", None)]),
    ("hair-front-bob", "head", [("hair-front-bob", None)]),
    ("hair-front-short", "head", [("hair-front-short", None)]),
    ("brows-calm", "head", [("brows-calm", None)]),
    ("brows-raised", "head", [("brows-raised", None)]),
    ("brows-worried", "head", [("brows-worried", None)]),
    ("brows-calm-defined", "head", [("brows-calm-defined", None)]),
    ("brows-raised-defined", "head", [("brows-raised-defined", None)]),
    ("brows-worried-defined", "head", [("brows-worried-defined", None)]),
    ("brows-messy", "head", [("brows-messy", None)]),
    ("acc-jewels", "head", [("accessory-jewels", None)]),
    ("acc-glasses", "head", [("glasses", None)]),
    ("tmp-hair-shine", "head", [("tmp-hair-shine", None)]),
    ("tmp-perfume-mist", "sparkle", [("tmp-perfume-mist", None)]),
    ("tmp-sparkles", "sparkle", [("tmp-sparkles", None)]),
]

# Slots whose setup pose shows nothing: an animation shows them.
HIDDEN = {"eyelids"}

# Skins, in the order the rig file defines them: name -> pieces (or "include NAME")
SKINS = [
    ("Vodide_BodyPose2", ["shadow", "legs", "torso", "arm-relaxed", "arm-on-hip", "base-shorts",
                          "head", "eyelids"]),
    ("Face_Base", ["eyes-open", "brows-calm", "mouth-soft"]),
    ("Face_Laugh", ["eyes-happy", "brows-raised", "mouth-laugh"]),
    ("Face_Sad", ["eyes-sad", "brows-worried", "mouth-sad", "tear"]),
    ("Face_Surprised", ["eyes-wide", "brows-raised", "mouth-gasp"]),
    ("Hair_Bun", ["hair-back-bun", "hair-front-bun"]),
    ("Hair_Waves", ["hair-back-waves", "hair-front-waves"]),
    ("Hair_Chignon", ["hair-back-chignon", "hair-front-chignon"]),
    ("Top_Hoodie", ["top-hoodie"]),
    ("Top_Tank", ["top-tank", "hand-on-hip"]),
    ("Top_Blouse", ["top-blouse", "hand-on-hip"]),
    ("Top_BlouseSky", ["top-blouse-sky", "hand-on-hip"]),
    ("Bottom_Joggers", ["bottom-joggers"]),
    ("Bottom_Skirt", ["bottom-skirt"]),
    ("Shoes_Trainers", ["shoes-trainers"]),
    ("Shoes_Strap", ["shoes-strap"]),
    ("Shoes_Gold", ["shoes-gold"]),
    ("Dress_Evening", ["dress-evening", "hand-on-hip"]),
    ("Acc_Hoops", ["acc-hoops"]),
    ("Acc_Jewels", ["acc-jewels"]),
    ("Acc_Necklace", ["acc-necklace"]),
    ("Acc_Bangle", ["acc-bangle"]),
    ("Top_BlouseMint", ["top-blouse-mint", "hand-on-hip"]),
    ("Bottom_SkirtRose", ["bottom-skirt-rose"]),
    ("Bottom_SkirtSky", ["bottom-skirt-sky"]),
    ("Bottom_SkirtPlum", ["bottom-skirt-plum"]),
    ("Dress_EveningTeal", ["dress-evening-teal", "hand-on-hip"]),
    ("Dress_EveningRose", ["dress-evening-rose", "hand-on-hip"]),
    ("Hair_WavesHoney", ["hair-back-waves-honey", "hair-front-waves-honey"]),
    ("Hair_ChignonHoney", ["hair-back-chignon-honey", "hair-front-chignon-honey"]),
    ("Hair_BunHoney", ["hair-back-bun-honey", "hair-front-bun-honey"]),
    ("Top_HoodiePink", ["top-hoodie-pink"]),
    ("Top_TankMint", ["top-tank-mint", "hand-on-hip"]),
    ("Top_TankRose", ["top-tank-rose", "hand-on-hip"]),
    ("Bottom_JoggersSky", ["bottom-joggers-sky"]),
    ("Shoes_TrainersWhite", ["shoes-trainers-white"]),
    ("Shoes_Silver", ["shoes-gold-silver"]),
    ("Acc_HoopsSilver", ["acc-hoops-silver"]),
    ("Dress_EveningGold", ["dress-evening-gold", "hand-on-hip"]),
    ("Hair_Bob", ["hair-back-bob", "hair-front-bob"]),
    ("Hair_Short", ["hair-back-short", "hair-front-short"]),
    ("Acc_Apron", ["acc-apron"]),
    ("Acc_Glasses", ["acc-glasses"]),
    ("Marks_Freckles", ["marks-freckles"]),
    ("Shoes_StrapMint", ["shoes-strap-mint"]),
    ("Marks_Smudges", ["marks-smudges"]),
    ("Brows_Messy", ["brows-messy"]),
    ("Brows_Defined", ["brows-calm-defined"]),
    ("Brows_Defined_Laugh", ["brows-raised-defined"]),
    ("Brows_Defined_Sad", ["brows-worried-defined"]),
    ("Brows_Defined_Surprised", ["brows-raised-defined"]),
    ("Cheeks_Blush", ["cheeks-blush"]),
    ("Cheeks_Rose", ["cheeks-rose"]),
    ("Tmp_Water", ["tmp-water"]),
    ("Tmp_Foam", ["tmp-foam"]),
    ("Tmp_Clippings", ["tmp-clippings"]),
    ("Tmp_Sparkles", ["tmp-sparkles"]),
    ("Tmp_HairShine", ["tmp-hair-shine"]),
    ("Tmp_PerfumeMist", ["tmp-perfume-mist"]),
] + [("Lids_" + k, ["lids-" + k.lower()]) for k in LIDS] + [
    ("Lips_%s%s" % (shade, "" if status == "Base" else "_" + status), ["lips-%s-%s" % (shade.lower(), m)])
    for shade in LIPS for status, m in MOUTHS.items()
]

# Whole looks, for the contact sheet and for code that wants one name
LOOKS = [
    ("Look_Before", ["Vodide_BodyPose2", "Face_Base", "Hair_Bun", "Top_Hoodie", "Bottom_Joggers",
                     "Shoes_Trainers", "Marks_Smudges", "Brows_Messy"]),
    ("Look_Day", ["Vodide_BodyPose2", "Face_Base", "Hair_Waves", "Top_Blouse", "Bottom_Skirt", "Shoes_Strap",
                  "Acc_Hoops", "Acc_Bangle", "Cheeks_Blush", "Lids_Coral", "Lips_Coral"]),
    ("Look_Evening", ["Vodide_BodyPose2", "Face_Base", "Hair_Chignon", "Dress_Evening", "Shoes_Gold",
                      "Acc_Jewels", "Acc_Necklace", "Acc_Bangle", "Cheeks_Blush", "Lids_Plum", "Lips_Rose"]),
    ("Look_Laugh", ["Look_Day", "Face_Laugh", "Lips_Coral_Laugh"]),
]

ANIMATIONS = """
# Her idle on the makeover screen: breath, a slow tilt of the head that the hair follows, a blink.
animation wink length=4
  scale  chest     0=1,1  2=1.004,1.009  4=1,1   curve=smooth
  rotate head      0=0  2=0.9  4=0                curve=smooth
  move   head      0=0,0  2=0,1.5  4=0,0          curve=smooth
  rotate hair-back 0=0  2.3=-0.7  4=0             curve=smooth
  show   eyelids   0=none  3.1=eyelids  3.24=none
  event  3.1=blink

# The same breath with a weight shift and two blinks, for the album and the story.
animation Idle length=5
  scale  chest     0=1,1  2.5=1.004,1.009  5=1,1  curve=smooth
  rotate chest     0=0  2.5=-0.6  5=0             curve=smooth
  rotate head      0=0  1.2=0.6  3.4=-0.8  5=0    curve=smooth
  rotate hair-back 0=0  1.5=-0.5  3.7=0.6  5=0    curve=smooth
  show   eyelids   0=none  1.6=eyelids  1.74=none  4.2=eyelids  4.34=none
  event  1.6=blink  4.2=blink

# Eyes shut for a face task: she breathes calmly and holds them closed.
animation CloseEyes length=4
  scale  chest     0=1,1  2=1.004,1.009  4=1,1   curve=smooth
  rotate head      0=0  2=-0.6  4=0               curve=smooth
  rotate hair-back 0=0  2.3=0.5  4=0              curve=smooth
  show   eyelids   0=eyelids
"""

# The cast breathes and blinks like her; they play no task animations.
CAST_ANIMATIONS = ANIMATIONS

ANIMATIONS += """
# Task animations. Each plays once while its temporary skin (named in the manifest) is on; the
# events show and hide the hero template's effect objects and play the make-up sparkle.

# Shampoo: eyes shut, the head rocks under the foam cap, water runs down.
animation WashHair length=3
  show   eyelids   0=eyelids  2.8=none
  rotate head      0=0  0.5=-3  1.1=2.5  1.7=-2.5  2.3=1.5  3=0   curve=smooth
  rotate hair-back 0=0  0.6=2  1.2=-2  1.8=2  2.4=-1  3=0        curve=smooth
  move   drops     0=0,6  1.5=0,-10  3=0,-24                      curve=smooth
  scale  chest     0=1,1  1.5=1.004,1.01  3=1,1                   curve=smooth
  event  0.2=WashHair_Start  2.7=WashHair_End

# A splash of water on the face: a duck of the head, eyes shut, and the face comes up clean.
animation WashFace length=3
  show   eyelids   0=eyelids  2.7=none
  rotate head      0=0  0.4=4  1.4=-2  2.2=2  3=0                 curve=smooth
  move   head      0=0,0  0.4=0,-6  1.6=0,-3  3=0,0                curve=smooth
  move   drops     0=0,4  1.5=0,-12  3=0,-26                       curve=smooth
  event  0.2=WashFace_Start  2.2=CleanFace  2.7=WashFace_End

# Foam massaged over the face with the puff, then rinsed away.
animation FoamFace length=3
  show   eyelids   0=eyelids  2.8=none
  rotate head      0=0  0.7=-2  1.4=2  2.1=-1.5  3=0               curve=smooth
  scale  chest     0=1,1  1.5=1.004,1.01  3=1,1                   curve=smooth
  color  tmp-foam  0=#FFFFFF00  0.3=#FFFFFFFF  2.3=#FFFFFFFF  2.8=#FFFFFF00
  event  0.2=FoamFace_Start  2.4=CleanFace  2.6=FoamFace_End

# Brows trimmed: she holds still, blinks once, the clippings fall.
animation EyebrowTrim length=2.6
  rotate head      0=0  0.6=1.5  2=1.5  2.6=0                      curve=smooth
  move   drops     0=0,0  2.4=0,-60                                 curve=smooth
  color  tmp-clippings 0=#FFFFFF00  0.5=#FFFFFFFF  2=#FFFFFFFF  2.5=#FFFFFF00
  show   eyelids   0=none  2.1=eyelids  2.24=none
  event  0.2=EyebrowTrimmer_Start  2.3=EyebrowTrimmer_End

# A spray of perfume: chin up, eyes shut, a breath in, sparkles drift.
animation Perfume length=2.6
  show   eyelids   0=none  0.5=eyelids  2.3=none
  rotate head      0=0  0.6=-4  1.8=-4  2.6=0                      curve=smooth
  scale  chest     0=1,1  0.9=1.008,1.02  2=1,1  2.6=1,1           curve=smooth
  scale  sparkle   0=0.96,0.96  1.3=1.04,1.04  2.6=1,1              curve=smooth
  color  tmp-perfume-mist 0=#FFFFFF00  0.5=#FFFFFFFF  2.1=#FFFFFFFF  2.6=#FFFFFF00
  event  0.2=perfume_Start  2.3=perfume_End

# A new outfit: a little bounce of delight with sparkles.
animation Twirl length=1.6
  move   hips      0=0,0  0.25=0,-8  0.55=0,16  0.85=0,0  1.6=0,0    curve=smooth
  scale  ground    0=1,1  0.55=0.85,0.9  0.85=1,1                    curve=smooth
  rotate head      0=0  0.5=3  1=-2  1.6=0                            curve=smooth
  rotate hair-back 0=0  0.6=-3  1.1=2  1.6=0                          curve=smooth
  scale  sparkle   0=0.9,0.9  0.6=1.05,1.05  1.6=1,1                  curve=smooth
  color  tmp-sparkles 0=#FFFFFF00  0.3=#FFFFFFFF  1.2=#FFFFFFFF  1.6=#FFFFFF00
  show   eyelids   0=none  0.4=eyelids  0.9=none
  event  0.55=Twirl

# A new hairstyle: the hair swings and shines.
animation HairFluff length=1.8
  rotate head      0=0  0.4=-3  0.9=3  1.4=-1  1.8=0               curve=smooth
  rotate hair-back 0=0  0.5=5  1=-4  1.5=1.5  1.8=0                curve=smooth
  color  tmp-hair-shine 0=#FFFFFF00  0.4=#FFFFFFFF  1.4=#FFFFFFFF  1.8=#FFFFFF00
  show   eyelids   0=none  1.2=eyelids  1.34=none
"""


HEADER = ["The heroine, made over step by step: a layered cut-out rig in her second pose (weight on",
          "her left leg, right arm relaxed, left hand on the hip). Rig units are canvas units, y up,",
          "the root on the floor between her feet. Written by heroine-art.py from the layer library",
          "in source/: edit the library or the script, not this file."]

# The effect objects her task animations show: foam on the hair, the brow trimmer, the foam puff
# and the perfume bottle, each in its own skin and looping animation.
FX_HEADER = ["The effect objects of the heroine's task animations, one skin and one looping animation",
             "each; the hero template places them. Written by heroine/heroine-art.py."]
FX_BONES = [("root", None, (0, 0)), ("foam", "root", (0, 0)), ("trimmer", "root", (0, 0)),
            ("ball", "root", (0, 0)), ("bottle", "root", (0, 20))]
FX_PIECES = [("wash-hair", "foam", [("fx-wash-hair", None)]), ("trimmer", "trimmer", [("fx-trimmer", None)]),
             ("wash-ball", "ball", [("fx-wash-ball", None)]), ("perfume", "bottle", [("fx-perfume", None)])]
FX_SKINS = [("WashHair", ["wash-hair"]), ("EyebrowTrimming", ["trimmer"]), ("WashBall", ["wash-ball"]),
            ("Perfume", ["perfume"])]
FX_ANIMATIONS = """
# The foam cap swells and settles as it is worked in.
animation WashHair length=1.2
  scale  foam    0=1,1  0.6=1.05,1.07  1.2=1,1   curve=smooth
  rotate foam    0=0  0.3=2  0.9=-2  1.2=0        curve=smooth

# The trimmer runs along the brow and back, buzzing.
animation EyebrowTrimming length=1
  move   trimmer 0=-12,0  0.5=14,3  1=-12,0      curve=smooth
  rotate trimmer 0=0  0.1=2  0.2=-2  0.3=2  0.4=-2  0.5=0  0.6=2  0.7=-2  0.8=2  0.9=-2  1=0

# The puff circles on the cheek.
animation WashBall length=1.2
  move   ball    0=0,0  0.3=10,8  0.6=0,14  0.9=-10,6  1.2=0,0   curve=smooth
  rotate ball    0=0  0.6=18  1.2=0                               curve=smooth

# The bulb is squeezed: the bottle bobs with each puff.
animation Perfume length=1
  scale  bottle  0=1,1  0.15=1.04,0.95  0.4=1,1  1=1,1          curve=smooth
  rotate bottle  0=0  0.15=-4  0.5=0  1=0                        curve=smooth
"""

# Paint and erase targets on her face: T, T + "Area", T + "Calc" under the template's "Face" node
# (which follows the head bone). Pictures go to content/heroine/art/ChapterTools/<T>/ (sprite
# "Art/heroine/ChapterTools/<T>/<picture>"), all of one target on the same box, so one position
# serves them all: the mask picture (what is painted over or wiped away), the area (where to
# paint) and the calc (where coverage counts).
TARGETS = [
    ("Lips", [("lips_bare", [("mouth-soft", None)])]
     + [("lips_" + k.lower(), [("lipstick-soft", c)]) for k, c in LIPS.items()]
     + [("lips_area", [("area-lips", None)]), ("lips_calc", [("calc-lips", None)])]),
    ("Cheeks", [("cheeks_bare", [("mask-cheeks", None)]), ("cheeks_blush", [("blush", None)]),
                ("cheeks_rose", [("blush-rose", None)]), ("cheeks_area", [("area-cheeks", None)]),
                ("cheeks_calc", [("calc-cheeks", None)])]),
    ("Lids", [("lids_bare", [("mask-lids", None)])]
     + [("lids_" + k.lower(), [("eye-shadow", c)]) for k, c in LIDS.items()]
     + [("lids_area", [("area-lids", None)]), ("lids_calc", [("calc-lids", None)])]),
    ("Brows", [("brows_messy", [("brows-messy", None)]), ("brows_defined", [("brows-calm-defined", None)]),
               ("brows_area", [("area-brows", None)]), ("brows_calc", [("calc-brows", None)])]),
    ("Smudge", [("smudge", [("smudges", None)]), ("smudge_area", [("area-smudge", None)]),
                ("smudge_calc", [("calc-smudge", None)])]),
]

# The cast: other women of the town, sharing her proportions and parts, told apart by palette
# (skin, hair, eyes) and by what they wear. Each is a rig of her own pieces' names, so any of the
# heroine's skins dresses her in her own colours. (rig, hero id, who, palette, her look)
SKIN_TONE = ["#FCD5B9", "#F0B09A", "#B96C5C", "#9A5548", "#F9CFB4", "#FBD2B6", "#E2A48E"]
HAIR_TONE = ["#B0603D", "#924530", "#A9553A", "#7C382E", "#56232A", "#7E382E", "#4F2229", "#682C2C",
             "#F0A874", "#E0915C", "#F2BC72", "#A8683A", "#B2423F", "#70352E"]
IRIS_TONE = ["#183A48", "#1F8678", "#8BEBBE", "#D2FFD9"]


def palette(skin, hair, iris, **more):
    colours = dict(zip(SKIN_TONE, skin), **dict(zip(HAIR_TONE, hair)), **dict(zip(IRIS_TONE, iris)))
    colours.update(more.get("extra", {}))
    return colours


FAIR = ["#FDDCC4", "#F3B8A2", "#BE7464", "#A05C50", "#FAD6BE", "#FCD9C1", "#E6AA94"]
PALE = ["#FBE2D6", "#EABBAA", "#B0766E", "#9A5E58", "#F8DCCF", "#FADFD3", "#D9A396"]
WARM_BROWN = ["#C98B62", "#AE6F4A", "#6E3B26", "#5A2C1C", "#C4875E", "#C88A60", "#9A5E3E"]
DEEP_BROWN = ["#8D5A3B", "#734529", "#3E2216", "#2E160C", "#895638", "#8B5839", "#5E3420"]
OLDER = ["#F4C9A8", "#E3A98C", "#A8685A", "#8E5046", "#F1C5A4", "#F3C8A7", "#D59A82"]
RED_HAIR = ["#D2523A", "#A8382E", "#C04632", "#7A2420", "#561618", "#7A2420", "#42100F", "#5E1A19",
            "#FF9A6E", "#EE7A52", "#FFC08A", "#B24632", "#962E2A", "#8A3A24"]
BLUE_BLACK = ["#2E2A3E", "#1E1A2C", "#28243A", "#16121F", "#0D0A14", "#16121F", "#08060C", "#121018",
              "#6E6A96", "#565280", "#9A96C8", "#3A3650", "#2A263A", "#1A1624"]
DARK_BROWN = ["#5A3A2A", "#42291F", "#4E3224", "#2E1C15", "#1E120D", "#2E1C15", "#170D09", "#26160F",
              "#A07050", "#86583C", "#C8946A", "#6A4634", "#4E3226", "#2A1A12"]
ESPRESSO = ["#4A3028", "#36221D", "#42291F", "#2A1813", "#1C0F0C", "#2A1813", "#160B08", "#24130F",
            "#B07A4E", "#8E5E3A", "#D9A066", "#5A3A2A", "#3E2620", "#221410"]
SILVER = ["#D8D4E0", "#B5AFC2", "#CCC7D6", "#8F88A0", "#6E6880", "#8F88A0", "#5A5468", "#6E6880",
          "#F4F2F8", "#E6E3EE", "#FFFFFF", "#A39DB0", "#8F88A0", "#6E6880"]
GREEN_EYES = ["#17402A", "#2E9A5C", "#A6F0B0", "#E0FFE4"]
VIOLET_EYES = ["#2B1848", "#7B4BB7", "#D9BCFA", "#F1E6FF"]
BROWN_EYES = ["#2A1A10", "#6B3E1E", "#D9A066", "#FFE3B8"]
AMBER_EYES = ["#3A2008", "#A8661E", "#FFD27A", "#FFF0C8"]
BLUE_EYES = ["#1B2F55", "#3A78C9", "#A9D8FF", "#E6F4FF"]
# Theo's sweater is sage and his trousers navy; his lips are not tinted.
THEO_CLOTHES = {"#6C6484": "#4E6E58", "#8D86A6": "#6F9178", "#B3ACC6": "#93B59B", "#BDB7CE": "#A0C0A6",
                "#C3BDD3": "#A9C7AE", "#CAC4D9": "#B5D0B9", "#FF6B5E": "#A0C0A6", "#443A5C": "#2E3140",
                "#75709A": "#4E5266", "#C98F9E": "#4E5266", "#E88C88": "#C98A78", "#86304A": "#7A3A3A"}
# A man's eyes and brows in place of hers, for every expression.
MAN_FACE = {"eyes-open": "eyes-open-m", "eyes-happy": "eyes-happy-m", "eyes-sad": "eyes-open-m",
            "eyes-wide": "eyes-open-m", "brows-calm": "brows-calm-m", "brows-raised": "brows-raised-m",
            "brows-worried": "brows-worried-m", "eyelids": "eyelids-m"}

CAST = [
    ("mina", 9001, "Mina, the customer of the gift event, who is dressed like the heroine",
     palette(DEEP_BROWN, ESPRESSO, AMBER_EYES), {},
     ["Vodide_BodyPose2", "Face_Base", "Hair_Waves", "Top_Tank", "Bottom_Joggers", "Shoes_Trainers"]),
    ("pippa", 9101, "Pippa, her best friend, bright as a button",
     palette(FAIR, RED_HAIR, GREEN_EYES), {},
     ["Vodide_BodyPose2", "Face_Base", "Hair_Waves", "Top_BlouseMint", "Bottom_SkirtRose", "Shoes_StrapMint",
      "Acc_Hoops", "Marks_Freckles", "Cheeks_Rose", "Lips_Coral"]),
    ("vex", 9102, "Madame Vex, who owns the glossy boutique across the square",
     palette(PALE, BLUE_BLACK, VIOLET_EYES), {},
     ["Vodide_BodyPose2", "Face_Base", "Hair_Bob", "Dress_Evening", "Shoes_Gold", "Acc_Necklace", "Acc_Bangle",
      "Lids_Plum", "Lips_Berry", "Brows_Defined"]),
    ("theo", 9103, "Theo, who runs the cafe next door",
     palette(WARM_BROWN, DARK_BROWN, BROWN_EYES, extra=THEO_CLOTHES), MAN_FACE,
     ["Vodide_BodyPose2", "Face_Base", "Hair_Short", "Top_Hoodie", "Acc_Apron", "Bottom_Joggers", "Shoes_Trainers"]),
    ("zidor", 9105, "Zidor, the young stylist who runs the lucky ladder's prize wheel",
     palette(WARM_BROWN, RED_HAIR, AMBER_EYES), {},
     ["Vodide_BodyPose2", "Face_Base", "Hair_Bob", "Top_BlouseSky", "Bottom_SkirtPlum", "Shoes_Silver",
      "Acc_HoopsSilver", "Cheeks_Rose", "Lips_Coral", "Lids_Plum"]),
    ("aunt-rosa", 9104, "Aunt Rosa, the seamstress who left her the shop",
     palette(OLDER, SILVER, BLUE_EYES), {},
     ["Vodide_BodyPose2", "Face_Base", "Hair_Bun", "Top_BlouseSky", "Bottom_SkirtPlum", "Shoes_Strap",
      "Acc_Necklace", "Acc_Glasses", "Cheeks_Blush"]),
]


# Cast whose rigs carry their look in every expression as well (skins "Look_Name_Laugh" ...).
EXPRESSIVE_CAST = {"zidor"}


def recolour(chunks, colours):
    lower = {k.lower(): v for k, v in colours.items()}
    out = []
    for s, ids, refs in chunks:
        out.append((re.sub(r'#[0-9A-Fa-f]{6}\b', lambda m: lower.get(m.group(0).lower(), m.group(0)), s), ids, refs))
    return out


# Hero templates: asset id -> what it serves. Each is the rig on a world node, the effect anchors
# of her pose under "ZuvodaPos2/" and the effect objects of her task animations under "ZuvodaFx/".
TEMPLATES = {6000: ("heroine", "the heroine as the base hero skeleton every rig may take skins from"),
             6001: ("heroine", "the heroine as the album's fallback")}
TEMPLATES.update({hero: (rig, who) for rig, hero, who, _, _, _ in CAST})
TEMPLATE_DIR = os.path.join(HERE, "..", "..", "heroine", "templates")

# Effect anchors of pose 2, in rig units (y up from the floor)
ANCHORS = [("Head", -10, 1120), ("Hair", -6, 1195), ("Face", -4, 1085), ("Eyes", -4, 1102),
           ("Brows", -4, 1136), ("Lips", -2, 1050), ("Cheeks", -4, 1072), ("CheekLeft", -50, 1074),
           ("CheekRight", 44, 1068), ("Neck", 0, 1000), ("Body", 4, 820), ("Hands", -150, 575),
           ("Legs", 0, 400), ("Feet", 0, 40)]

# Effect objects the rig's animation events show and hide (hidden until then)
FX_OBJECTS = ["WashHair", "EyebrowTrimming", "WashBall", "Perfume"]


FX_PLACES = {"WashHair": (-6, 1196), "EyebrowTrimming": (-46, 1139), "WashBall": (50, 1070),
             "Perfume": (112, 1012)}
HEAD_BONE = (-10, FLOOR - 250)


def write_templates(targets):
    os.makedirs(TEMPLATE_DIR, exist_ok=True)
    for asset, (rig, what) in TEMPLATES.items():
        rows = ['<!-- %s: her rig, the effect anchors of her second pose,' % what[0].upper() + what[1:],
                '     the effect objects of her task animations and the targets her paint and erase tasks',
                '     work on (the mask T, T + "Area", T + "Calc" under "Face", which follows her head).',
                '     Written by content/rigs/heroine/heroine-art.py. -->',
                '<Node name="Hero%d" rect="false">' % asset,
                '  <RigRenderer rig="rigs/%s/%s.rig" animation="wink"/>' % (rig, rig),
                '  <Node name="ZuvodaPos2" rect="false">']
        rows += ['    <Node name="%s" rect="false" pos="%g,%g"/>' % (n, x, y) for n, x, y in ANCHORS]
        rows += ['  </Node>', '  <Node name="ZuvodaFx" rect="false">']
        for n in FX_OBJECTS:
            x, y = FX_PLACES[n]
            rows.append('    <Node name="%s" rect="false" active="false" pos="%g,%g">' % (n, x, y))
            rows.append('      <RigRenderer rig="rigs/heroine-fx/heroine-fx.rig" skin="%s" animation="%s" sortingOrder="2"/>' % (n, n))
            rows.append('    </Node>')
        rows += ['  </Node>', '  <Node name="Face" rect="false">',
                 '    <BoneFollower rig="." bone="head" followRotation="true"/>']
        for target, (x, y) in targets.items():
            dx, dy = x - HEAD_BONE[0], y - HEAD_BONE[1]
            for suffix, order in (("", 1), ("Area", 2), ("Calc", 1)):
                rows.append('    <Node name="%s%s" rect="false" pos="%g,%g" scale="100">'
                            '<SpriteRenderer sortingOrder="%d"/></Node>' % (target, suffix, round(dx, 1), round(dy, 1), order))
        rows += ['  </Node>', '</Node>']
        open(os.path.join(TEMPLATE_DIR, "Hero#%d.xml" % asset), "w").write("\n".join(rows) + "\n")


# ---------------------------------------------------------------------------------------------
# Library: top-level definitions by id, and what each refers to

def load_library():
    text = open(os.path.join(HERE, "source", "heroine-layers.svg")).read()
    root = ET.fromstring(text)
    defs = root.find("{%s}defs" % SVGNS)
    extra = ET.fromstring('<defs xmlns="%s">%s%s</defs>' % (SVGNS, EXTRA_LAYERS, task_layers.layers() + cast_layers.layers()))
    chunks = []
    for el in list(defs) + list(extra):
        s = ET.tostring(el, encoding="unicode")
        s = s.replace(' xmlns="%s"' % SVGNS, "")
        ids = set(re.findall(r'\bid="([^"]+)"', s))
        refs = set(re.findall(r'href="#([^"]+)"', s)) | set(re.findall(r'url\(#([^)]+)\)', s))
        chunks.append((s, ids, refs))
    attrs = {k: v for k, v in root.attrib.items() if k not in ("viewBox",)}
    for new_id, base, colours in VARIANTS:
        chunks += variant(chunks, new_id, base, colours)
    return chunks, attrs


def variant(chunks, new_id, base, colours):
    """Copies a layer and the paints it uses under new ids, with its colours replaced."""
    suffix = new_id[len(base):] if new_id.startswith(base) else "-" + new_id
    picked = closure(chunks, [base])
    ids = set()
    for s in picked:
        ids |= set(re.findall(r'\bid="([^"]+)"', s))
    lower = {k.lower(): v for k, v in colours.items()}
    out = []
    for s in picked:
        s = re.sub(r'\bid="([^"]+)"', lambda m: 'id="%s%s"' % (m.group(1), suffix), s)
        s = re.sub(r'(href="#|url\(#)([^")]+)', lambda m: m.group(1) + (m.group(2) + suffix if m.group(2) in ids else m.group(2)), s)
        s = re.sub(r'#[0-9A-Fa-f]{6}\b', lambda m: lower.get(m.group(0).lower(), m.group(0)), s)
        out.append((s, set(re.findall(r'\bid="([^"]+)"', s)),
                    set(re.findall(r'href="#([^"]+)"', s)) | set(re.findall(r'url\(#([^)]+)\)', s))))
    return out


def closure(chunks, wanted):
    need, seen = set(wanted), set()
    picked = []
    changed = True
    while changed:
        changed = False
        for i, (s, ids, refs) in enumerate(chunks):
            if i in seen or not (ids & need):
                continue
            seen.add(i)
            need |= refs
            changed = True
    for i, (s, _, _) in enumerate(chunks):
        if i in seen:
            picked.append(s)
    return picked


def part_svg(chunks, attrs, layers, box, resolution=1.0):
    """The SVG of a part: its size in rig units times `resolution` (the content build draws parts at
    twice their size, so 0.5 keeps a large piece at one pixel a unit)."""
    x, y, w, h = box
    body = "".join('<use href="#%s"%s/>' % (lid, ' color="%s"' % c if c else "") for lid, c in layers)
    a = " ".join('%s="%s"' % (k, v) for k, v in attrs.items() if k != "xmlns")
    defs = "".join(closure(chunks, [lid for lid, _ in layers]))
    return ('<svg xmlns="%s" %s width="%g" height="%g" viewBox="%g %g %g %g">\n<defs>%s</defs>\n%s\n</svg>\n'
            % (SVGNS, a, w * resolution, h * resolution, x, y, w, h, defs, body))


# ---------------------------------------------------------------------------------------------
# Extent of a drawn part: render the window and read the PNG's alpha

def png_alpha_box(path):
    data = open(path, "rb").read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and ctype == 6, "expected RGBA8"
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * 4
    prev = bytearray(stride)
    x0, y0, x1, y1 = width, height, -1, -1
    for row in range(height):
        f = raw[row * (stride + 1)]
        line = bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        if f == 1:
            for i in range(4, stride):
                line[i] = (line[i] + line[i - 4]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif f == 3:
            for i in range(stride):
                left = line[i - 4] if i >= 4 else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - 4] if i >= 4 else 0
                b = prev[i]
                c = prev[i - 4] if i >= 4 else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        alpha = line[3::4]
        if any(alpha):
            first = next(i for i, v in enumerate(alpha) if v)
            last = len(alpha) - 1 - next(i for i, v in enumerate(reversed(alpha)) if v)
            x0, x1 = min(x0, first), max(x1, last)
            y0, y1 = min(y0, row), max(y1, row)
        prev = line
    if x1 < 0:
        return None
    return x0, y0, x1 + 1, y1 + 1


def extent(chunks, attrs, layers, tmp, window=WINDOW):
    svg = part_svg(chunks, attrs, layers, window)
    src, png = os.path.join(tmp, "p.svg"), os.path.join(tmp, "p.png")
    open(src, "w").write(svg)
    subprocess.run(["rsvg-convert", src, "-o", png], check=True)
    box = png_alpha_box(png)
    if box is None:
        sys.exit("layer %s draws nothing" % layers)
    x0, y0, x1, y1 = box
    wx, wy = window[0], window[1]
    x0, y0 = wx + x0 - MARGIN, wy + y0 - MARGIN
    x1, y1 = wx + x1 + MARGIN, wy + y1 + MARGIN
    return (x0, y0, x1 - x0, y1 - y0)


# ---------------------------------------------------------------------------------------------

def clean_parts(folder):
    """Makes the folder and empties it of parts, so a piece taken out of a rig leaves no file."""
    os.makedirs(folder, exist_ok=True)
    for f in os.listdir(folder):
        if f.endswith(".svg"):
            os.remove(os.path.join(folder, f))
    return folder


def rig_head(name, header, bones):
    """The comment, name and bones of a rig file; bones are (name, parent, (x, svg y)) with rig y
    running up, so a child sits at (x - parent x, parent y - y)."""
    bone_at = {b: at for b, _, at in bones}
    lines = ["# " + line for line in header] + ["rig " + name, ""]
    for b, parent, (x, y) in bones:
        if parent is None:
            lines.append("bone %s" % b)
        else:
            px, py = bone_at[parent]
            lines.append("bone %-10s parent=%-8s at=%g,%g" % (b, parent, x - px, py - y))
    return lines


def skin_lines(skins, default=None):
    """Skins of (name, members): a member that names an earlier skin is included, else a piece."""
    lines, known = [], set()
    for skin, members in skins:
        lines.append("skin %s" % skin)
        inc = [m for m in members if m in known]
        own = [m for m in members if m not in known]
        if inc:
            lines.append("  include " + " ".join(inc))
        if own:
            lines.append("  " + " ".join(own))
        known.add(skin)
    if default:
        lines += ["skin default", "  include " + default]
    return lines


# Bones whose pieces the camera sees close up (make-up framing): drawn at two pixels a unit; the
# body and clothes at one.
SHARP_BONES = {"head", "hair-back", "drops", "foam", "trimmer", "ball", "bottle"}


def build_rig(name, header, bones, pieces, skins, animations, chunks, attrs, tmp, floor=FLOOR, window=WINDOW,
              hidden=(), default=None):
    """Writes a rig's parts and its rig file; answers each piece's centre in rig units."""
    folder = os.path.join(HERE, "..", name)
    parts_dir = clean_parts(os.path.join(folder, "parts"))
    bone_at = {b: at for b, _, at in bones}
    lines = rig_head(name, header, bones)
    lines += ["", "# Back to front; one slot a piece, its picture named like the slot."]
    for slot, bone, _ in pieces:
        show = "" if slot in hidden else " show=%s" % slot
        lines.append("slot %-22s bone=%s%s" % (slot, bone, show))
    lines.append("")
    centres = {}
    for slot, bone, layers in pieces:
        x, y, w, h = [round(v) for v in extent(chunks, attrs, layers, tmp, window)]
        resolution = 1.0 if bone in SHARP_BONES else 0.5
        open(os.path.join(parts_dir, slot + ".svg"), "w").write(part_svg(chunks, attrs, layers, (x, y, w, h), resolution))
        bx, by = bone_at[bone]
        cx, cy = x + w / 2 - bx, by - (y + h / 2)
        centres[slot] = (x + w / 2, floor - (y + h / 2))
        lines.append("picture %-22s slot=%-22s at=%g,%g size=%d,%d" % (slot, slot, cx, cy, w, h))
    lines.append("")
    lines += skin_lines(skins, default)
    lines.append(animations.rstrip())
    open(os.path.join(folder, name + ".rig"), "w").write("\n".join(lines) + "\n")
    return centres


def write_targets(chunks, attrs, tmp):
    """Writes the pictures of the paint and erase targets, every picture of a target on one box,
    and answers each target's centre in rig units (the floor origin)."""
    folder = os.path.join(HERE, "..", "..", "heroine", "art", "ChapterTools")
    centres = {}
    for target, pictures in TARGETS:
        boxes = [extent(chunks, attrs, layers, tmp) for _, layers in pictures]
        x0 = min(b[0] for b in boxes)
        y0 = min(b[1] for b in boxes)
        x1 = max(b[0] + b[2] for b in boxes)
        y1 = max(b[1] + b[3] for b in boxes)
        box = (round(x0), round(y0), round(x1 - x0), round(y1 - y0))
        os.makedirs(os.path.join(folder, target), exist_ok=True)
        for f in os.listdir(os.path.join(folder, target)):
            os.remove(os.path.join(folder, target, f))
        for picture, layers in pictures:
            open(os.path.join(folder, target, picture + ".svg"), "w").write(part_svg(chunks, attrs, layers, box))
        centres[target] = (box[0] + box[2] / 2, FLOOR - (box[1] + box[3] / 2))
    return centres


# Portraits: half figures of the heroine and the cast in each expression, composed from the same
# pieces as their rigs, for the story's picture-only speakers and the albums.
PORTRAIT_BOX = (-190, -40, 400, 600)     # above the crown to the waist, in the layer space
PORTRAIT_DIR = os.path.join(HERE, "..", "..", "heroine", "art", "portraits")
STATUSES = ["Laugh", "Sad", "Surprised"]


def portrait_layers(look, skins, pieces, swaps):
    """The layers of a look, back to front, with its face (and make-up) in one expression."""
    by_skin = dict(skins)
    wanted = set()

    def add(skin):
        for member in by_skin.get(skin, []):
            if member in by_skin:
                add(member)
            else:
                wanted.add(member)
    for skin in look:
        add(skin)
    return [(swaps.get(lid, lid), c) for slot, _, layers in pieces if slot in wanted and slot not in HIDDEN
            and slot != "shadow" for lid, c in layers]


def in_status(look, status, skins):
    names = {name for name, _ in skins}
    out = []
    for skin in look:
        if skin == "Face_Base" and status:
            out.append("Face_" + status)
        elif status and skin + "_" + status in names:
            out.append(skin + "_" + status)
        else:
            out.append(skin)
    return out


def write_portraits(chunks, attrs):
    os.makedirs(PORTRAIT_DIR, exist_ok=True)
    for f in os.listdir(PORTRAIT_DIR):
        if f.endswith(".svg"):
            os.remove(os.path.join(PORTRAIT_DIR, f))
    people = [("heroine", dict(LOOKS)["Look_Day"], chunks, {}), ("heroine-before", dict(LOOKS)["Look_Before"], chunks, {})]
    people += [(rig, look, recolour(chunks, colours), swaps) for rig, _, _, colours, swaps, look in CAST]
    count = 0
    for name, look, own_chunks, swaps in people:
        for status in [None] + STATUSES:
            layers = portrait_layers(in_status(look, status, SKINS + LOOKS), SKINS + LOOKS, PIECES, swaps)
            svg = part_svg(own_chunks, attrs, layers, PORTRAIT_BOX, 1.5)
            open(os.path.join(PORTRAIT_DIR, "%s_%s.svg" % (name, (status or "normal").lower())), "w").write(svg)
            count += 1
    return count


def main():
    chunks, attrs = load_library()
    with tempfile.TemporaryDirectory() as tmp:
        build_rig("heroine", HEADER, BONES, PIECES, SKINS + LOOKS, ANIMATIONS, chunks, attrs, tmp,
                  hidden=HIDDEN, default="Look_Before")
        fx = build_rig("heroine-fx", FX_HEADER, FX_BONES, FX_PIECES, FX_SKINS, FX_ANIMATIONS, chunks, attrs, tmp,
                       floor=0, window=(-200, -200, 400, 400))
        targets = write_targets(chunks, attrs, tmp)
        cast_pieces = [p for p in PIECES if not p[0].startswith("tmp-")]
        cast_skins = [sk for sk in SKINS if not sk[0].startswith("Tmp_")]
        for rig, hero, who, colours, swaps, look in CAST:
            header = ["%s: a cut-out rig of the heroine's proportions and piece names in her own" % (who[0].upper() + who[1:]),
                      "colours, so every skin of the heroine dresses her too. Written by heroine/heroine-art.py."]
            pieces = [(slot, bone, [(swaps.get(lid, lid), c) for lid, c in layers]) for slot, bone, layers in cast_pieces]
            look_name = "Look_" + rig.title().replace("-", "")
            skins = cast_skins + [(look_name, look)]
            if rig in EXPRESSIVE_CAST:
                # A host who talks the player through a screen shows her feelings in the same clothes.
                skins += [(look_name + "_" + status, in_status(look, status, cast_skins)) for status in STATUSES]
            build_rig(rig, header, BONES, pieces, skins,
                      CAST_ANIMATIONS, recolour(chunks, colours), attrs, tmp, hidden=HIDDEN, default=look_name)
    write_templates(targets)
    portraits = write_portraits(chunks, attrs)
    print("wrote %d portraits" % portraits)
    print("wrote heroine (%d parts), heroine-fx (%d parts), %d cast rigs, %d targets and %d templates"
          % (len(PIECES), len(fx), len(CAST), len(targets), len(TEMPLATES)))


if __name__ == "__main__":
    main()

"""Writes what the reference libraries make of the real models' inputs: make_references.py MODELS SAMPLES STAND_INS OUT

MODELS holds the real SigLIP 2 files under the catalogue's names (as `real_models.sh` makes them), SAMPLES is the folder
of real photos and of the real YuNet file, STAND_INS the build's generated models (`test-data/models`). OUT receives
`tokens.json`, `search.json`, `faces.json` and `files.json`, and the pictures that the reference libraries give the
models (`*.png`), with which `real_models_test.cpp` compares the program. Run it by hand with the packages of
`requirements.txt`; it also prints how the int8 vectors compare with the fp32 model's.
"""

import hashlib
import json
import random
import sys
from pathlib import Path

import cv2
import numpy as np
import onnxruntime
import torch
from PIL import Image, ImageOps
from transformers import AutoModel, AutoTokenizer, SiglipImageProcessor

MODEL = "google/siglip2-base-patch16-224"
REVISION = "75de2d55ec2d0b4efc50b3e9ad70dba96a7b2fa2"
TEXT_LENGTH = 64
SEARCH_PHOTOS = ["faces/astronaut.png", "faces/coffee.png", "faces/camera.png", "camera/phone-12mp.jpg",
                 "camera/compact-gps.jpg", "camera/phone-wide-9mp.jpg"]
# Written out whole: these are in the public domain.
WHOLE_INPUTS = {"faces/astronaut.png", "faces/coffee.png", "faces/camera.png"}
FACE_PHOTOS = ["faces/astronaut.png", "faces/camera.png", "faces/coffee.png"]
YUNET_SIDE = 640
DETECTOR = "models/yunet_det.onnx"

# Words of each language, put together by the patterns below into queries as people type them.
LANGUAGES = {
    "de": {
        "nouns": ["Hund", "Katze", "Strand", "Berge", "Schnee", "Geburtstagstorte", "Hochzeit", "Fahrrad", "Brücke",
                  "Sonnenuntergang", "Straße", "Fußball", "Kinder", "Großmutter", "Blumenwiese", "Weihnachtsbaum",
                  "Auto", "Boot", "Kaffee", "Bäckerei"],
        "adjectives": ["roter", "kleiner", "schöner", "alter", "grüner", "nasser", "fröhliche", "weiße"],
        "patterns": ["{a} {n}", "{n} am {m}", "{n} und {m}", "ein foto von {n}", "{n} im {m}", "{a} {n} mit {m}"],
    },
    "en": {
        "nouns": ["dog", "cat", "beach", "mountains", "snow", "birthday cake", "wedding", "bicycle", "bridge",
                  "sunset", "street", "football", "children", "grandmother", "flower meadow", "christmas tree",
                  "car", "boat", "coffee", "bakery"],
        "adjectives": ["red", "small", "beautiful", "old", "green", "wet", "happy", "white"],
        "patterns": ["{a} {n}", "{n} on the {m}", "{n} and {m}", "a photo of a {n}", "{n} in the {m}",
                     "{a} {n} with {m}"],
    },
    "es": {
        "nouns": ["perro", "gato", "playa", "montañas", "nieve", "tarta de cumpleaños", "boda", "bicicleta",
                  "puente", "atardecer", "calle", "fútbol", "niños", "abuela", "prado de flores", "árbol de navidad",
                  "coche", "barco", "café", "panadería"],
        "adjectives": ["rojo", "pequeño", "bonito", "viejo", "verde", "mojado", "feliz", "blanco"],
        "patterns": ["{n} {a}", "{n} en la {m}", "{n} y {m}", "una foto de {n}", "{n} junto al {m}",
                     "{n} {a} con {m}"],
    },
    "fr": {
        "nouns": ["chien", "chat", "plage", "montagnes", "neige", "gâteau d'anniversaire", "mariage", "vélo", "pont",
                  "coucher de soleil", "rue", "football", "enfants", "grand-mère", "prairie fleurie", "sapin de noël",
                  "voiture", "bateau", "café", "boulangerie"],
        "adjectives": ["rouge", "petit", "beau", "vieux", "vert", "mouillé", "heureux", "blanc"],
        "patterns": ["{n} {a}", "{n} sur la {m}", "{n} et {m}", "une photo d'un {n}", "{n} près du {m}",
                     "{n} {a} avec {m}"],
    },
    "it": {
        "nouns": ["cane", "gatto", "spiaggia", "montagne", "neve", "torta di compleanno", "matrimonio", "bicicletta",
                  "ponte", "tramonto", "strada", "calcio", "bambini", "nonna", "prato fiorito", "albero di natale",
                  "macchina", "barca", "caffè", "panetteria"],
        "adjectives": ["rosso", "piccolo", "bello", "vecchio", "verde", "bagnato", "felice", "bianco"],
        "patterns": ["{n} {a}", "{n} sulla {m}", "{n} e {m}", "una foto di un {n}", "{n} vicino al {m}",
                     "{n} {a} con {m}"],
    },
    "nl": {
        "nouns": ["hond", "kat", "strand", "bergen", "sneeuw", "verjaardagstaart", "bruiloft", "fiets", "brug",
                  "zonsondergang", "straat", "voetbal", "kinderen", "grootmoeder", "bloemenweide", "kerstboom",
                  "auto", "boot", "koffie", "bakkerij"],
        "adjectives": ["rode", "kleine", "mooie", "oude", "groene", "natte", "blije", "witte"],
        "patterns": ["{a} {n}", "{n} op het {m}", "{n} en {m}", "een foto van een {n}", "{n} bij de {m}",
                     "{a} {n} met {m}"],
    },
}
QUERIES_PER_LANGUAGE = 150

# What a query may hold beyond plain words.
ODD_QUERIES = [
    "Müller ÄÖÜ äöü", "STRAßE", "Fußgängerzone", "MAẞSTAB", "café crème", "niño pequeño", "élève à l'école",
    "perché è così", "garçon", "IJsselmeer", "İstanbul", "ÉCOLE", "Œuvre", "naïve façade", "ñandú",
    "🐶 am strand", "🎉🎂", "👨‍👩‍👧 family", "❤️", "sunset 🌅 beach", "🇩🇪 flagge", "hund🐕katze",
    "2019", "10 uhr", "3,5 km", "1.000.000", "0", "4k", "covid-19", "24/7", "²³", "½ pizza",
    "hund\tam strand", "\t", "a\t\tb", "tab\tand\nnewline",
    " hund", "strand  ", "  hund am strand  ", " ", "   ", "\u00a0nbsp", "a  b",
    "x", "ß", "ÿ", "\u0301", "e\u0301", "日本の桜", "кошка", "ολυμπιακοί αγώνες", "مرحبا", "🏳️‍🌈",
    "!!!", "???", "...", "a-b_c", "#urlaub", "@home", "foto_001.jpg", "IMG_2020.JPG", "C:\\Bilder\\Urlaub",
]


def long_queries(rng):
    words = [word for language in LANGUAGES.values() for word in language["nouns"]]
    return [" ".join(rng.choice(words) for _ in range(length)) for length in (40, 70, 120)] + [
        "ein sehr langer satz über einen hund, der am strand spielt, während die sonne untergeht und die kinder "
        "lachen, und dann kommt noch eine katze dazu, die auf einem boot sitzt und auf das meer hinausschaut",
        "🐶" * 80,
        "a" * 300,
        "ab " * 100,
    ]


def queries():
    rng = random.Random(29)
    made = []
    for language in LANGUAGES.values():
        for _ in range(QUERIES_PER_LANGUAGE):
            noun, other = rng.sample(language["nouns"], 2)
            text = rng.choice(language["patterns"]).format(n=noun, m=other, a=rng.choice(language["adjectives"]))
            # Some as typed on a phone: capitalised, or in capitals.
            made.append(rng.choice([text, text.capitalize(), text.upper()]))
    return list(dict.fromkeys(made + ODD_QUERIES + long_queries(rng)))


def digest(path):
    with open(path, "rb") as file:
        return hashlib.file_digest(file, "sha256").hexdigest()


def rounded(values, places=6):
    return [round(float(value), places) for value in values]


def unit(vector):
    vector = np.asarray(vector, np.float64).ravel()
    return vector / np.linalg.norm(vector)


def write_json(path, value):
    path.write_text(json.dumps(value, ensure_ascii=False, separators=(",", ":")) + "\n")


def token_references(tokenizer):
    cases = []
    for text in queries():
        ids = tokenizer(text.lower(), padding="max_length", max_length=TEXT_LENGTH, truncation=True)["input_ids"]
        assert len(ids) == TEXT_LENGTH
        cases.append({"text": text, "ids": ids})
    return cases


def upright(path):
    return ImageOps.exif_transpose(Image.open(path)).convert("RGB")


def search_references(models, samples, out, tokenizer):
    processor = SiglipImageProcessor.from_pretrained(MODEL, revision=REVISION, use_fast=False)
    vision = onnxruntime.InferenceSession(str(models / "siglip2_vision_int8.onnx"))
    text = onnxruntime.InferenceSession(str(models / "siglip2_text_int8.onnx"))
    full = AutoModel.from_pretrained(MODEL, revision=REVISION).eval()

    photos = []
    image_agreement = []
    for name in SEARCH_PHOTOS:
        pixels = processor(images=upright(samples / name), return_tensors="np")["pixel_values"]
        grey_levels = np.rint((pixels[0] + 1) * 127.5).clip(0, 255).astype(np.uint8).transpose(1, 2, 0)
        entry = {
            "photo": name,
            "channel_means": rounded(grey_levels.reshape(-1, 3).mean(axis=0), 3),
            "vector": rounded(unit(vision.run(["pooler_output"], {"pixel_values": pixels})[0])),
        }
        if name in WHOLE_INPUTS:
            entry["input"] = f"vision-{Path(name).stem}.png"
            Image.fromarray(grey_levels).save(out / entry["input"])
        with torch.no_grad():
            reference = unit(full.get_image_features(pixel_values=torch.from_numpy(pixels)).numpy())
        image_agreement.append(float(np.dot(reference, entry["vector"])))
        photos.append(entry)

    texts = []
    text_agreement = []
    rng = random.Random(7)
    for language in LANGUAGES.values():
        for noun in rng.sample(language["nouns"], 5):
            ids = tokenizer(noun.lower(), padding="max_length", max_length=TEXT_LENGTH, truncation=True)["input_ids"]
            ids = np.asarray([ids], np.int64)
            vector = unit(text.run(["pooler_output"], {"input_ids": ids})[0])
            with torch.no_grad():
                reference = unit(full.get_text_features(input_ids=torch.from_numpy(ids)).numpy())
            text_agreement.append(float(np.dot(reference, vector)))
            texts.append({"text": noun, "vector": rounded(vector)})

    for kind, agreement in (("image", image_agreement), ("text", text_agreement)):
        print(f"int8 against fp32, {kind} vectors: cosine min {min(agreement):.4f}, median "
              f"{np.median(agreement):.4f}, max {max(agreement):.4f} over {len(agreement)}")
    return {"photos": photos, "texts": texts}


def letterboxed(samples, name):
    """The photo in the top left corner of the detector's square, at its own size."""
    photo = cv2.imread(str(samples / name), cv2.IMREAD_COLOR)
    square = np.zeros((YUNET_SIDE, YUNET_SIDE, 3), np.uint8)
    square[: photo.shape[0], : photo.shape[1]] = photo
    return photo, square


def face_references(samples, stand_ins, out):
    detector = cv2.FaceDetectorYN.create(str(samples / DETECTOR), "", (YUNET_SIDE, YUNET_SIDE), 0.65)
    recogniser = cv2.FaceRecognizerSF.create(str(stand_ins / "sface_rec.onnx"), "")
    photos = []
    for name in FACE_PHOTOS:
        photo, square = letterboxed(samples, name)
        _, found = detector.detect(square)
        faces = []
        for index, row in enumerate([] if found is None else found):
            aligned = recogniser.alignCrop(square, row)
            crop = f"aligned-{Path(name).stem}-{index}.png"
            cv2.imwrite(str(out / crop), aligned)
            faces.append({
                "box": rounded(row[:4], 3),
                "landmarks": rounded(row[4:14], 3),
                "score": round(float(row[14]), 4),
                "aligned": crop,
                "vector": rounded(unit(recogniser.feature(aligned))),
            })
        # The tests widen the photo to the square's side with black, so that the detector sees it at its own size.
        photos.append({"photo": name, "size": [YUNET_SIDE, photo.shape[0]], "faces": faces})
    return {"photos": photos}


def main(models, samples, stand_ins, out):
    out.mkdir(parents=True, exist_ok=True)
    tokenizer = AutoTokenizer.from_pretrained(MODEL, revision=REVISION)
    # The tests check that they run on these very files.
    files = {path.name: digest(path) for path in sorted(models.glob("siglip2_*"))}
    files["stand-in sface_rec.onnx"] = digest(stand_ins / "sface_rec.onnx")
    files[f"samples {DETECTOR}"] = digest(samples / DETECTOR)
    write_json(out / "tokens.json", {"cases": token_references(tokenizer)})
    write_json(out / "search.json", search_references(models, samples, out, tokenizer))
    write_json(out / "faces.json", face_references(samples, stand_ins, out))
    write_json(out / "files.json", files)


if __name__ == "__main__":
    main(*(Path(argument) for argument in sys.argv[1:5]))

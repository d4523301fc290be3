"""Writes small stand-ins for the models, whose output depends on their input: make_models.py FOLDER

FOLDER/models holds them under the catalogue's names. The two encoders know colours: a picture's vector is its mean
colour, and a text's is the sum of the colours that it names. FOLDER/odd-models holds files that are models, but not ours.
The face detector lies apart, in FOLDER/face-detector, since some tests use the real one.
"""

import json
import sys
from pathlib import Path

import numpy as np
from onnx import TensorProto, helper, numpy_helper

WIDTH = 768
COLOURS = {
    (1, -1, -1): ["rot", "red"],
    (-1, 1, -1): ["grün", "green"],
    (-1, -1, 1): ["blau", "blue"],
    (1, 1, -1): ["gelb", "yellow"],
}
PICTURE = [1, 3, 224, 224]

node = helper.make_node


def tensor(name, shape, kind=TensorProto.FLOAT):
    return helper.make_tensor_value_info(name, kind, shape)


def save(path, nodes, model_input, outputs, integers=(), **weights):
    constants = [numpy_helper.from_array(np.asarray(values, np.float32), name) for name, values in weights.items()]
    constants += integers
    inputs = model_input if isinstance(model_input, list) else [model_input]
    graph = helper.make_graph(nodes, path.stem, inputs, outputs, constants)
    model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 13)])
    model.ir_version = 8
    # A file of 1024 bytes or less does not count as installed.
    model.doc_string = " " * 1024
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(model.SerializeToString())


def vision_encoder(path, shape=PICTURE, output="pooler_output"):
    nodes = [
        node("ReduceMean", ["pixel_values"], ["colour"], axes=[2, 3], keepdims=0),
        node("MatMul", ["colour", "widen"], [output]),
        node("Shape", ["pixel_values"], ["sides"]),
    ]
    outputs = [tensor("colour", [1, 3]), tensor(output, [1, WIDTH]), tensor("sides", [4], TensorProto.INT64)]
    save(path, nodes, tensor("pixel_values", shape), outputs, widen=np.eye(3, WIDTH))


def text_encoder(path, vocabulary, extra_inputs=()):
    meanings = np.zeros((len(vocabulary), 3))
    for colour, words in COLOURS.items():
        for word in words:
            meanings[vocabulary.index(word)] = colour
    nodes = [
        node("Gather", ["meanings", "input_ids"], ["last_hidden_state"]),
        node("ReduceMean", ["last_hidden_state"], ["colour"], axes=[1], keepdims=0),
        node("MatMul", ["colour", "widen"], ["pooler_output"]),
    ]
    outputs = [tensor("last_hidden_state", [1, 64, 3]), tensor("pooler_output", [1, WIDTH])]
    inputs = [tensor("input_ids", [1, 64], TensorProto.INT64), *extra_inputs]
    save(path, nodes, inputs, outputs, meanings=meanings, widen=np.eye(3, WIDTH))


def face_recogniser(path):
    """The mean colours of 4 x 4 tiles around mid-grey, mixed into 128 values."""
    nodes = [
        node("AveragePool", ["data"], ["tiles"], kernel_shape=[28, 28], strides=[28, 28]),
        node("Flatten", ["tiles"], ["row"]),
        node("Sub", ["row", "grey"], ["centred"]),
        node("MatMul", ["centred", "mix"], ["fc1"]),
    ]
    mix = np.random.default_rng(1).normal(size=(48, 128))
    save(path, nodes, tensor("data", [1, 3, 112, 112]), [tensor("fc1", [1, 128])], grey=127.5, mix=mix)


def face_detector(path):
    """Sees a face in the left and in the right half of a photo twice as wide as high, unless that half is dark.

    It has the outputs of the real detector, but finds faces at stride 32 alone, and gives no landmarks."""
    places = np.zeros((1, 20, 20))
    places[0, 4, [4, 14]] = 1
    nodes = [
        node("AveragePool", ["input"], ["cells"], kernel_shape=[32, 32], strides=[32, 32]),
        node("ReduceMax", ["cells"], ["brightest"], axes=[1], keepdims=0),
        node("Div", ["brightest", "bright"], ["scores"]),
        node("Reshape", ["scores", "column"], ["cls_32"]),
        node("Identity", ["places"], ["obj_32"]),
        node("Identity", ["boxes"], ["bbox_32"]),
    ]
    outputs = [tensor("cls_32", [1, 400, 1]), tensor("obj_32", [1, 400, 1]), tensor("bbox_32", [1, 400, 4])]
    shapes = {}
    for stride in 8, 16, 32:
        cells = (640 // stride) ** 2
        for kind, values in ("cls", 1), ("obj", 1), ("bbox", 4), ("kps", 10):
            name = f"{kind}_{stride}"
            if any(output.name == name for output in outputs):
                continue
            shapes[f"{name}_shape"] = [1, cells, values]
            empty = float("nan") if kind == "kps" else 0.0
            value = numpy_helper.from_array(np.array([empty], np.float32))
            nodes.append(node("ConstantOfShape", [f"{name}_shape"], [name], value=value))
            outputs.append(tensor(name, [1, cells, values]))
    boxes = np.tile([1, 1, np.log(5), np.log(5)], (1, 400, 1))
    integers = [numpy_helper.from_array(np.asarray(values, np.int64), name) for name, values in shapes.items()]
    integers.append(numpy_helper.from_array(np.asarray([1, 400, 1], np.int64), "column"))
    save(path, nodes, tensor("input", [1, 3, 640, 640]), outputs, integers, bright=200,
         places=places.reshape(1, 400, 1), boxes=boxes)


def tokenizer():
    """Builds each colour word letter by letter, and is set up as SigLIP 2's is."""
    specials = ["<pad>", "<eos>", "<bos>", "<unk>"]
    words = [word for names in COLOURS.values() for word in names]
    merges = list(dict.fromkeys((word[:end], word[end]) for word in words for end in range(1, len(word))))
    # Longer pieces first, so that "red" cannot take the middle out of "green".
    merges.sort(key=lambda merge: (merge[0][0] == "r", -len(merge[0])))
    vocabulary = specials + list("▁abcdefghijklmnopqrstuvwxyzü") + ["".join(merge) for merge in merges]
    return {
        "added_tokens": [{"id": index, "content": token, "special": True} for index, token in enumerate(specials)],
        "normalizer": {"type": "Replace", "pattern": {"String": " "}, "content": "▁"},
        "post_processor": {
            "type": "TemplateProcessing",
            "single": [{"Sequence": {"id": "A"}}, {"SpecialToken": {"id": "<eos>"}}],
            "special_tokens": {"<eos>": {"ids": [1]}},
        },
        "padding": {"strategy": {"Fixed": 64}, "direction": "Right", "pad_id": 0},
        "model": {
            "type": "BPE",
            "unk_token": "<unk>",
            "fuse_unk": True,
            "vocab": {token: index for index, token in enumerate(vocabulary)},
            "merges": merges,
        },
    }


def main(folder):
    odd = folder / "odd-models"
    vision_encoder(odd / "smaller_picture.onnx", shape=[1, 3, 32, 32])
    vision_encoder(odd / "other_output_name.onnx", output="image_embeds")
    copy = node("Identity", ["pixel_values"], ["copy"])
    save(odd / "no_vector.onnx", [copy], tensor("pixel_values", PICTURE), [tensor("copy", PICTURE)])
    vision_encoder(odd / "open_sides.onnx", shape=["batch", 3, "height", "width"])

    face_detector(folder / "face-detector/yunet_det.onnx")

    models = folder / "models"
    described = tokenizer()
    mask = tensor("attention_mask", [1, 64], TensorProto.INT64)
    text_encoder(odd / "with_mask.onnx", list(described["model"]["vocab"]), [mask])
    face_recogniser(models / "sface_rec.onnx")
    vision_encoder(models / "siglip2_vision_int8.onnx")
    text_encoder(models / "siglip2_text_int8.onnx", list(described["model"]["vocab"]))
    (models / "siglip2_tokenizer.json").write_text(json.dumps(described, indent=2))


main(Path(sys.argv[1]))
